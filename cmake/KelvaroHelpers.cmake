# kelvaro_add_test(NAME SOURCES... LIBS lib...)
# One Qt Test executable per test case, run offscreen with its own settings scope: a folder of
# KELVARO_TEST_SETTINGS, which the kelvaro_test_settings fixture empties before each ctest run,
# so that no test sees the user's settings or what another test or an earlier run left.
function(kelvaro_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS} kelvaro_testsupport)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  kelvaro_add_test_run(${name} ${name})
endfunction()

# kelvaro_add_test_run(NAME PROGRAM [ENVIRONMENT var=value...])
# A run of a test program of kelvaro_add_test, under a name of its own and with more variables.
function(kelvaro_add_test_run name program)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  add_test(NAME ${name} COMMAND ${program})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${KELVARO_TEST_SETTINGS}/${name};KELVARO_DATA_DIR=${CMAKE_BINARY_DIR}/bin;KELVARO_SHARED_DATA=${KELVARO_SHARED_DATA};${ARG_ENVIRONMENT}"
    FIXTURES_REQUIRED kelvaro_test_settings
    TIMEOUT 300)
endfunction()
