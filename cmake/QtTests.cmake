# velmora_discover_qt_tests(TARGET PREFIX [STRESS REGEX]): after each build of
# a Qt Test executable, asks it for its test functions (-functions) and
# registers each as the CTest test PREFIX.function, run in the offscreen
# platform and the C locale, failed when it still runs after a minute, with
# the label "window" ("stress" for the functions that REGEX matches). A new
# test function is registered by being written; none can be left out.
set(VELMORA_QT_ADD_TESTS ${CMAKE_CURRENT_LIST_DIR}/QtTestAddTests.cmake)

function(velmora_discover_qt_tests target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "STRESS" "")
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
      -D TEST_PREFIX=${prefix}
      "-DTEST_STRESS=${arg_STRESS}"
      -D CTEST_FILE=${ctest_file}
      -P ${VELMORA_QT_ADD_TESTS}
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  # A build folder that has not built the executable (yet) lists it as not
  # built, as GoogleTest's discovery does.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [=[${ctest_file}]=])\n"
    "  include([=[${ctest_file}]=])\n"
    "else()\n"
    "  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
