qv_add_fuzzer(fuzz_update_answer SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_update_answer.cpp DEPS qv_base)
