qv_add_fuzzer(fuzz_wildcard_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_wildcard_search.cpp DEPS qv_model)
