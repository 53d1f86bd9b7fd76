qv_add_benchmark(ProjectFileBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProjectFileBench.cpp DEPS qv_project qv_model)
