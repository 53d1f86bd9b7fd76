# The filter panels on the bench project with 100,000 codings: a code clicked
# into an active selective filter, all texts into the search panel, a search
# with its context, and autocoding its results. It opens windows: run it on a
# display (xvfb-run).
qv_add_benchmark(FilterBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FilterBench.cpp DEPS qv_controllers qv_filters)
