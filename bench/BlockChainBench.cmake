# The editor's block chain on a long transcript: splitting, laying out, typing.
qv_add_benchmark(BlockChainBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BlockChainBench.cpp DEPS qv_editor_text qv_wx_gui)
