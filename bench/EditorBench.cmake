# The editor on transcripts of 10,000 and 1,000,000 characters: a page scroll
# and a changed paragraph, each with its paint. It opens windows: run it on a
# display (xvfb-run).
qv_add_benchmark(EditorBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp DEPS qv_editor)
