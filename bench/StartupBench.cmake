qv_add_benchmark(StartupBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp DEPS qv_project qv_model)
# The bare toolkit window the benchmark times beside the program.
add_executable(StartupFloor ${CMAKE_CURRENT_LIST_DIR}/StartupFloor.cpp)
target_link_libraries(StartupFloor PRIVATE qv_wx_gui)
# The same project loaded by a process that opens no window.
add_executable(StartupLoad ${CMAKE_CURRENT_LIST_DIR}/StartupLoad.cpp)
target_link_libraries(StartupLoad PRIVATE qv_project qv_model)
add_dependencies(StartupBench StartupFloor StartupLoad)
target_compile_definitions(StartupBench PRIVATE QV_FLOOR_PROGRAM="$<TARGET_FILE:StartupFloor>"
                                                QV_LOAD_PROGRAM="$<TARGET_FILE:StartupLoad>"
                                                QV_PROJECT_SCHEMA="${PROJECT_SOURCE_DIR}/src/project/schemas/qvl3-project.xsd")
# It starts the program itself.
if(TARGET quarvelyn)
  add_dependencies(StartupBench quarvelyn)
  target_compile_definitions(StartupBench PRIVATE QV_PROGRAM="$<TARGET_FILE:quarvelyn>")
endif()
