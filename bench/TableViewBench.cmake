# The table of texts by codes at two sizes: filled and painted beside its bare
# calculation, painted, scrolled, hovered, switched between calculations, and
# a cell pinned to the pin board beside a plain editor showing its passages.
# It opens windows: run it on a display (xvfb-run).
qv_add_benchmark(TableViewBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableViewBench.cpp
  DEPS qv_tableview qv_pinboard qv_localisation)
