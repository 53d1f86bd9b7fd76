# qv_collect_sources(OUT top): every .cpp in ARG_FOLDERS below top/, plus
# ARG_FILES (paths below top/), less the files named in ARG_EXCLUDE. A folder
# shared by a headless and a GUI library (src/ itself) splits by file.
macro(qv_collect_sources out top)
  set(${out})
  foreach(dir IN LISTS ARG_FOLDERS)
    # Paths without "/./", so a file's path is the same wherever it is named.
    get_filename_component(folder "${PROJECT_SOURCE_DIR}/${top}/${dir}" ABSOLUTE)
    file(GLOB found CONFIGURE_DEPENDS "${folder}/*.cpp")
    list(APPEND ${out} ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND ${out} "${PROJECT_SOURCE_DIR}/${top}/${file}")
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(FILTER ${out} EXCLUDE REGEX "/${file}$")
  endforeach()
endmacro()

# Unity builds: every library and test suite compiles its files in batches,
# one translation unit per batch, which about halves the build. The files of
# a batch share that unit, so what a file keeps to itself (an anonymous
# namespace, a static function, a macro, a using-directive) must not clash
# with another file's: give such helpers distinct names, or, where that is
# not worth it, keep the file out of the batches by adding its path to
# QV_NOT_IN_UNITY below. -DQV_UNITY=OFF builds file by file.
option(QV_UNITY "Compile libraries and test suites in batches of files" ON)
set(QV_UNITY_BATCH 6 CACHE STRING "Files per batch of a unity build")
# Files compiled on their own (paths below the top folder): each keeps a
# file-local helper, constant or test double under a name another file of its
# target uses too. Renaming such helpers (or sharing them) takes a file off.
set(QV_NOT_IN_UNITY
  src/base/UpdateCheck.cpp
  src/dialogs/FusionProjectDifferenceDlg.cpp
  src/dialogs/ItemEditDlg.cpp
  src/dialogs/LanguageDlg.cpp
  src/dialogs/TextEditDlg.cpp
  src/dialogs/QuestionDialogs.cpp
  src/editor/EditorKeyboard.cpp
  src/editor/EditorGeometry.cpp
  src/editor/EditorMouse.cpp
  src/editor/EditorPainting.cpp
  src/gui/QvLastFilesMenuPopup.cpp
  src/managers/GroupManager.cpp
  src/data/DocumentRegistry.cpp
  src/data/GroupRegistry.cpp
  src/data/PassageRegistry.cpp
  src/data/ProjectRegistry.cpp
  src/commands/FusionContent.cpp
  src/commands/DocumentCommand.cpp
  src/commands/DocumentTextCommand.cpp
  src/commands/EditorCommand.cpp
  src/commands/PassageCommand.cpp
  src/data/StyleMap.cpp
  src/data/TimestampPattern.cpp
  src/data/WordSearch.cpp
  src/commands/GroupCommand.cpp
  src/project/RefiProjectLoader.cpp
  src/app/TerminationSignal.cpp
  src/app/ExportReport.cpp
  src/app/TextTool.cpp
  src/app/ProjectDialogs.cpp
  src/app/ProjectHandlers.cpp
  src/app/RefiExport.cpp
  tests/app/core/ExportLauncherTest.cpp
  tests/controllers/PreferenceControllersTest.cpp
  tests/editor/EditorMouseTest.cpp
  tests/gui/PaintedElementsTest.cpp
  tests/gui/PaintedEntityTest.cpp
  tests/gui/ScrollPanelTest.cpp
  tests/gui/GlobalEventCatcherTest.cpp
  tests/gui/QvLastFilesMenuPopupTest.cpp
  tests/gui/LabelsTest.cpp
  tests/gui/PPISupportTest.cpp
  tests/gui/QvInvisibleSplitterTest.cpp
  tests/gui/StatusCtrlTest.cpp
  tests/gui/SvgIconTest.cpp
  tests/import/RtfGrammarTest.cpp
  tests/localisation/TranslatedTablesTest.cpp
  tests/managers/GroupManagerTest.cpp
  tests/managers/GroupMemberManagerTest.cpp
  tests/managers/ItemLabelTest.cpp
  tests/data/DocumentRegistryTest.cpp
  tests/data/ProjectRegistryTest.cpp
  tests/commands/DocumentCommandTest.cpp
  tests/commands/TextEditCommandTest.cpp
  tests/data/DocumentTest.cpp
  tests/data/TextHelpersTest.cpp
  tests/data/TextTest.cpp
  tests/commands/GroupCommandTest.cpp
  tests/gallery/PageGroupManager.cpp
  tests/gallery/PageMenus.cpp
  tests/gallery/PageMessageDialogs.cpp
  tests/gallery/PageStatusLine.cpp
)

function(qv_unity target sources)
  if(NOT QV_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
    UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
  # A batch includes its .cpp files like headers, so a test fixture with a
  # member or base from its file's anonymous namespace would look like a
  # header's class that uses one.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(file IN LISTS QV_NOT_IN_UNITY)
    if("${PROJECT_SOURCE_DIR}/${file}" IN_LIST sources)
      set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Precompiled headers: one per kind (headless libraries, GUI libraries,
# headless tests, GUI tests), compiled once in a small target of its own and
# reused by every target of that kind. The compiler uses a precompiled header
# only where the macros it depends on are defined alike, so its target links
# what every user links and defines (the base library's Poco and Boost, regex included; see the
# -Winvalid-pch warnings when a new dependency adds definitions).
function(qv_use_pch target kind)
  set(owner qv_pch_${kind})
  if(NOT TARGET ${owner})
    set(empty "${PROJECT_BINARY_DIR}/pch/${kind}.cpp")
    if(NOT EXISTS "${empty}")
      file(WRITE "${empty}" "// Only the precompiled header of its target is used.\n")
    endif()
    add_library(${owner} OBJECT "${empty}")
    target_link_libraries(${owner} PRIVATE Poco::Foundation Poco::Net Boost::filesystem Boost::thread Boost::regex)
    if(kind STREQUAL "headless")
      target_link_libraries(${owner} PRIVATE qv_wx Boost::headers)
      target_precompile_headers(${owner} PRIVATE "${PROJECT_SOURCE_DIR}/src/pch.h")
    elseif(kind STREQUAL "gui")
      target_link_libraries(${owner} PRIVATE qv_wx_gui Boost::headers)
      target_precompile_headers(${owner} PRIVATE "${PROJECT_SOURCE_DIR}/src/pch_gui.h")
    elseif(kind STREQUAL "test")
      target_link_libraries(${owner} PRIVATE qv_wx GTest::gtest GTest::gmock)
      target_precompile_headers(${owner} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/test_pch.h")
    else()
      target_link_libraries(${owner} PRIVATE qv_wx_gui Boost::headers GTest::gtest GTest::gmock)
      target_precompile_headers(${owner} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/test_gui_pch.h")
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# qv_add_library(NAME FOLDERS dir... DEPS target... [GUI])
# A static library made of every .cpp in the given folders below src/. Each
# subsystem is its own library, so a half-finished file in one never stops
# another from building, and headless libraries stay free of GUI code.
function(qv_add_library name)
  cmake_parse_arguments(ARG "GUI" "" "FOLDERS;FILES;EXCLUDE;DEPS" ${ARGN})
  qv_collect_sources(sources src)
  if(NOT sources)
    # Not built yet: an interface library keeps the dependants linking.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_GUI)
    qv_use_pch(${name} gui)
  else()
    qv_use_pch(${name} headless)
  endif()
  qv_unity(${name} "${sources}")
endfunction()

# Headless test programs (suites and corpus replays), built before the GUI
# half so the test script can run them while the rest builds.
add_custom_target(headless_tests)

# qv_add_test_suite(NAME FOLDERS dir... DEPS target... [GUI])
# One GoogleTest executable of every .cpp in the given folders below tests/.
function(qv_add_test_suite name)
  cmake_parse_arguments(ARG "GUI" "" "FOLDERS;FILES;EXCLUDE;DEPS" ${ARGN})
  qv_collect_sources(sources tests)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # GUI suites get a main that runs one application object on the display.
  if(ARG_GUI)
    set(main qv_gui_test_main)
    qv_use_pch(${name} gui_test)
  else()
    set(main qv_test_main)
    qv_use_pch(${name} test)
    add_dependencies(headless_tests ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gtest GTest::gmock)
  qv_unity(${name} "${sources}")
  set(environment "QV_EXTERNAL=${PROJECT_SOURCE_DIR}/../shared/external")
  # The test script runs the suites labelled gui side by side, each on an
  # Xvfb of its own, so pictures read back from the screen and real pointer
  # input never meet another suite's windows; the rest run without a display.
  if(ARG_GUI)
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/support/own-display.sh" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS gui ENVIRONMENT "${environment}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()
