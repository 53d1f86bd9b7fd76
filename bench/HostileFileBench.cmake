# Small files built to find the readers' edges (docx, rtf, exchange
# packages): the time and the peak memory of their import, each in a process
# of its own.
qv_add_benchmark(HostileFileBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/HostileFileBench.cpp DEPS qv_project qv_model)
