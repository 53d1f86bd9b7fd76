# Coding, removing a coding and typing into a coded text on a large project.
qv_add_benchmark(PassageBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PassageBench.cpp DEPS qv_model)
