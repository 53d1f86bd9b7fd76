qv_add_benchmark(ImportBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportBench.cpp DEPS qv_import)
