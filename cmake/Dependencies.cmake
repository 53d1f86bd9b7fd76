# Every outside library, found once and wrapped in targets the folders link to.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem regex iostreams thread random)
find_package(XercesC REQUIRED)
find_package(Poco REQUIRED COMPONENTS Foundation Zip Net)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(tinyxml2 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(utf8cpp REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(JANSSON REQUIRED IMPORTED_TARGET jansson)
# The editor keeps the shaped texts it draws, which wx does not offer.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

# FindwxWidgets hands out variables, not a target: wrap them. Its headers are
# marked SYSTEM so their warnings do not drown ours. Two wrappers, both
# compiled with the flags of the whole toolkit so every library sees the same
# classes: the headless libraries link wxBase alone (strings, files, log,
# threads), so their programs load no GTK; the GUI libraries link the
# toolkit without its media library, which only the media module links (it
# brings GStreamer).
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base)
set(_qv_wx_base_libraries ${wxWidgets_LIBRARIES})
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
set(_qv_wx_gui_libraries ${wxWidgets_LIBRARIES})
find_package(wxWidgets 3.2 REQUIRED COMPONENTS media core base)
set(_qv_wx_media_libraries ${wxWidgets_LIBRARIES})
add_library(qv_wx INTERFACE)
target_include_directories(qv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(qv_wx INTERFACE ${wxWidgets_DEFINITIONS})
separate_arguments(_qv_wx_cxx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(qv_wx INTERFACE ${_qv_wx_cxx_flags})
target_link_libraries(qv_wx INTERFACE ${_qv_wx_base_libraries})
# What the GUI libraries link: the toolkit's windows, without its media library.
add_library(qv_wx_gui INTERFACE)
target_link_libraries(qv_wx_gui INTERFACE qv_wx ${_qv_wx_gui_libraries})
# What the media module links: the toolkit's media library on top.
add_library(qv_wx_media INTERFACE)
target_link_libraries(qv_wx_media INTERFACE qv_wx ${_qv_wx_media_libraries})

if(QV_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
