# Time per item of the paths that must grow linearly, at three sizes.
qv_add_benchmark(ScaleBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScaleBench.cpp DEPS qv_project qv_model)
