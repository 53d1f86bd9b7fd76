# Hit tests, hover updates and painting on canvases of 1,000 and 100,000
# placed elements. It opens windows: run it on a display (xvfb-run).
qv_add_benchmark(CanvasBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CanvasBench.cpp DEPS qv_gui)
