qv_add_fuzzer(fuzz_docx_handler SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_docx_handler.cpp DEPS qv_import)
