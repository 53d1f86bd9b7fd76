# Fusing another project holding long coded transcripts into the open one.
qv_add_benchmark(FusionBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FusionBench.cpp DEPS qv_model)
