# The text list with the 1,500 texts of the bench project (and 3,000): filling
# it up to its first paint against plain toolkit labels, and a click that
# selects a text up to its repaint. It opens windows: run it on a display.
qv_add_benchmark(TextManagerBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextManagerBench.cpp DEPS qv_textmanager)
