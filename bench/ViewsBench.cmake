# The view switch: every ordered pair of the registered views, from the
# selection to the end of the new view's paint, beside a bare switch between
# plain panels. It opens windows: run it on a display (xvfb-run).
qv_add_benchmark(ViewsBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ViewsBench.cpp DEPS qv_views qv_localisation)
