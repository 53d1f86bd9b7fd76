# The summary view rebuilding a code's summary of 2,500, 5,000 and 10,000
# passages, and the search view listing 10,000 hits, each beside handing the
# same ranges to a bare editor. It opens windows: run it on a display (xvfb-run).
qv_add_benchmark(SummaryViewBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SummaryViewBench.cpp DEPS qv_views)
