# The whole import of one file as a process of its own, for the import benchmark.
add_executable(ImportFile ${CMAKE_CURRENT_LIST_DIR}/ImportFile.cpp)
target_link_libraries(ImportFile PRIVATE qv_import)
qv_add_benchmark(ImportBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportBench.cpp DEPS qv_import)
target_compile_definitions(ImportBench PRIVATE QV_IMPORT_FILE="$<TARGET_FILE:ImportFile>")
add_dependencies(ImportBench ImportFile)
# A process that loads only the libraries it uses, as a small tool would.
target_link_options(ImportFile PRIVATE -Wl,--as-needed)
