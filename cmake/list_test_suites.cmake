# Run after a test program is linked (cmake -P): lists its GoogleTest suites
# and the number of cases in each, for the ctest script that adds one test
# per suite (zk_add_test).
#   -D PROGRAM=<test program>  -D WORKING_DIRECTORY=<folder>  -D OUTPUT=<file>
# OUTPUT sets test_suites and, per suite, test_cases_<suite>.

# Listing runs no test: the leak check at exit would only cost time.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 120
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}${errors}")
endif()

# A suite line is its name and a dot, perhaps followed by a comment on its
# type parameter; each case line below it starts with two blanks.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR cases_${suite} "${cases_${suite}} + 1")
  endif()
endforeach()

set(script "set(test_suites [==[${suites}]==])\n")
foreach(suite IN LISTS suites)
  string(APPEND script "set([==[test_cases_${suite}]==] ${cases_${suite}})\n")
endforeach()
file(WRITE "${OUTPUT}" "${script}")
