qv_add_fuzzer(fuzz_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_import.cpp DEPS qv_import)
