# The editor panels on the bench project: a character typed into the search
# bar at three text lengths, Next to the one hit at the transcript's end beside
# a bare case-folded search, the coding popup with 1, 5 and 20 codings beside a
# plain borderless frame, and the comment selector filled with every code. It
# opens windows: run it on a display (xvfb-run).
qv_add_benchmark(EditorPanelsBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorPanelsBench.cpp
  DEPS qv_views qv_panels qv_localisation)
