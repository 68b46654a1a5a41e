# Run by velmora_discover_qt_tests after a build: lists the test functions
# of TEST_EXECUTABLE and writes one add_test per function to CTEST_FILE,
# labelled "window", or "stress" where TEST_STRESS matches the function.
set(environment QT_QPA_PLATFORM=offscreen LANG=C LC_ALL= LC_COLLATE=)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${environment} ${TEST_EXECUTABLE} -functions
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE ${CTEST_FILE})
  message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${status}):\n${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
    set(function ${CMAKE_MATCH_1})
    set(name ${TEST_PREFIX}.${function})
    # Stress tests run alone, since they time how soon the window answers.
    set(properties "LABELS window")
    if(TEST_STRESS AND function MATCHES "${TEST_STRESS}")
      set(properties "LABELS stress RUN_SERIAL TRUE")
    endif()
    string(APPEND script
      "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[${function}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT "
      "[=[QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=;LC_COLLATE=]=] TIMEOUT 60 ${properties})\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} -functions listed no test function")
endif()
file(WRITE ${CTEST_FILE} "${script}")
