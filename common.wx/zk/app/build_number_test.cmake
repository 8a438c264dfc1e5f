# Runs build_number.cmake on good and malformed build numbers and checks that
# the good ones come out without leading zeros and the malformed ones stop.
set(script "${CMAKE_CURRENT_LIST_DIR}/build_number.cmake")
set(failures "")

foreach(case "0=0" "1234=1234" "007=7" "000=0" "2147483647=2147483647" "02147483647=2147483647")
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 given)
  list(GET parts 1 expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DZK_BUILD_NUMBER=${given}" -P "${script}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "-- build number ${expected}\n")
    string(APPEND failures "'${given}' should give ${expected}: status ${status}, '${out}${err}'\n")
  endif()
endforeach()

foreach(given "" "-1" "12x" " 12" "1 2" "2147483648" "99999999999" "1.5" "0x10")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DZK_BUILD_NUMBER=${given}" -P "${script}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err MATCHES "ZK_BUILD_NUMBER must be a whole number")
    string(APPEND failures "'${given}' should be refused: status ${status}, '${err}'\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
