# The code manager on 2,000 codes with 100,000 codings: building it, a
# rename, a move, collapsing and expanding, and the update after one coding.
# It opens windows: run it on a display (xvfb-run).
qv_add_benchmark(CodeManagerBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodeManagerBench.cpp DEPS qv_managers)
