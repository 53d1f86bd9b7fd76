# Written stamps into marks, wildcard search, the event stream and typing on a
# coded transcript of growing length.
qv_add_benchmark(StreamBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StreamBench.cpp DEPS qv_model)
