# The text view's exports (Word, RTF, the XHTML page) of a coded transcript,
# against pandoc making a Word file of the same text.
# Its text chain holds a font handle: the toolkit's GUI library too.
qv_add_benchmark(ExportBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExportBench.cpp DEPS qv_export qv_wx_gui)
