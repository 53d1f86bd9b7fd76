# The editor on transcripts of 10,000 and 1,000,000 characters: a page scroll
# and a changed paragraph, each with its paint; a typed key from the X
# server to the changed pixels, beside a GTK text view's. It opens windows: run it on a
# display (xvfb-run). A text of 200,000 short paragraphs opens beside its import.
qv_add_benchmark(EditorBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp DEPS qv_editor qv_import)
# The key-to-pixel measure reads the screen back from the X server.
find_package(X11 REQUIRED)
target_link_libraries(EditorBench PRIVATE X11::X11 X11::Xtst)
# Its floor is a bare GTK text view.
target_link_libraries(EditorBench PRIVATE PkgConfig::GTK3)
