# Project-wide wildcard search and time-stamp detection on a long transcript; a
# term of thirty stars over a run without blanks.
qv_add_benchmark(SearchBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SearchBench.cpp DEPS qv_model)
