qv_add_benchmark(StartupBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp DEPS qv_project qv_model)
# The bare toolkit window the benchmark times beside the program.
add_executable(StartupFloor ${CMAKE_CURRENT_LIST_DIR}/StartupFloor.cpp)
target_link_libraries(StartupFloor PRIVATE qv_wx_gui)
add_dependencies(StartupBench StartupFloor)
target_compile_definitions(StartupBench PRIVATE QV_FLOOR_PROGRAM="$<TARGET_FILE:StartupFloor>")
# It starts the program itself.
if(TARGET quarvelyn)
  add_dependencies(StartupBench quarvelyn)
  target_compile_definitions(StartupBench PRIVATE QV_PROGRAM="$<TARGET_FILE:quarvelyn>")
endif()
