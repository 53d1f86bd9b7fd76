qv_add_fuzzer(fuzz_refi_package SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_refi_package.cpp DEPS qv_project)
