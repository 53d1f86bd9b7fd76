qv_add_fuzzer(fuzz_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_preferences.cpp DEPS qv_base)
