# The selective view on the bench project with 100,000 codings: a refresh of
# a codes-only selection (the whole project) beside its floor, at 2,500, 5,000
# and 10,000 passages, and the refresh after one new coding. It opens
# windows: run it on a display (xvfb-run).
qv_add_benchmark(SelectiveViewBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SelectiveViewBench.cpp
  DEPS qv_views qv_localisation)
