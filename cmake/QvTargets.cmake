# qv_collect_sources(OUT top): every .cpp in ARG_FOLDERS below top/, plus
# ARG_FILES (paths below top/), less the files named in ARG_EXCLUDE. A folder
# shared by a headless and a GUI library (src/ itself) splits by file.
macro(qv_collect_sources out top)
  set(${out})
  foreach(dir IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${top}/${dir}/*.cpp")
    list(APPEND ${out} ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND ${out} "${PROJECT_SOURCE_DIR}/${top}/${file}")
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(FILTER ${out} EXCLUDE REGEX "/${file}$")
  endforeach()
endmacro()

# qv_add_library(NAME FOLDERS dir... DEPS target...)
# A static library made of every .cpp in the given folders below src/. Each
# subsystem is its own library, so a half-finished file in one never stops
# another from building, and headless libraries stay free of GUI code.
function(qv_add_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;FILES;EXCLUDE;DEPS" ${ARGN})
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
  target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src/pch.h")
endfunction()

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
  else()
    set(main qv_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/test_pch.h")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QV_EXTERNAL=${PROJECT_SOURCE_DIR}/../shared/external")
  # The test script runs the suites labelled gui inside Xvfb, the rest without a display.
  # They share that one screen: pictures read back from it and real pointer
  # input must not meet another suite's windows, so they run one at a time.
  if(ARG_GUI)
    set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK display)
  endif()
endfunction()
