# Lists a test program's suites and writes one ctest test for each: the suite's tests in one process.
# Run after each link of the program (tests/CMakeLists.txt, quillon_test_folder):
#   cmake -D PROGRAM=... -D TEMPLATE=... -D OUTPUT=... -P suite_tests.cmake
# TEMPLATE holds the add_test and set_tests_properties lines of one suite, with @suite@ where its
# name goes; OUTPUT is the file ctest includes.
foreach(variable PROGRAM TEMPLATE OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "suite_tests.cmake: ${variable} is not set")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}${listing}")
endif()

file(READ "${TEMPLATE}" template)
set(tests "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends with its dot (a parameterised one with a
  # comment after it); its tests' lines are indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
    string(REPLACE "@suite@" "${CMAKE_MATCH_1}" test "${template}")
    string(APPEND tests "${test}")
  endif()
endforeach()
if(tests STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no test suite:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${tests}")
