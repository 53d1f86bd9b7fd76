# Exchange packages of a few MB that hold very many elements: the time and
# the peak memory of their import, each in a process of its own.
qv_add_benchmark(SmallPackageBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SmallPackageBench.cpp DEPS qv_project qv_model)
target_include_directories(SmallPackageBench PRIVATE ${CMAKE_SOURCE_DIR}/tests/import)
