qv_add_benchmark(StartupBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp DEPS qv_project qv_model)
# It starts the program itself.
if(TARGET quarvelyn)
  add_dependencies(StartupBench quarvelyn)
  target_compile_definitions(StartupBench PRIVATE QV_PROGRAM="$<TARGET_FILE:quarvelyn>")
endif()
