# The exchange export of the bench project, against saving the same project in
# the program's own format in the same run.
qv_add_benchmark(ExchangeBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExchangeBench.cpp DEPS qv_project qv_model)
