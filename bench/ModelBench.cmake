# Building, undoing and redoing a large project through the model and commands.
qv_add_benchmark(ModelBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModelBench.cpp DEPS qv_model)
