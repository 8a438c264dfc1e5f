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

# The commit count of a clone, and 0 for a folder outside one or without git.
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/build_number_test")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}/clone" "${scratch}/plain")
find_program(git git)
if(git)
  set(author "-c user.name=t -c user.email=t@t -c commit.gpgsign=false")
  foreach(step "init -q" "${author} commit -q --allow-empty -m one" "${author} commit -q --allow-empty -m two")
    separate_arguments(words UNIX_COMMAND "${step}")
    execute_process(COMMAND "${git}" -C "${scratch}/clone" ${words} RESULT_VARIABLE status)
  endforeach()
  set(counts "clone=2" "plain=0")
else()
  set(counts "plain=0")
endif()
foreach(case ${counts})
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 folder)
  list(GET parts 1 expected)
  # The scratch folder may sit inside the project's own clone: git looks no higher.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "GIT_CEILING_DIRECTORIES=${scratch}"
    "${CMAKE_COMMAND}" "-DZK_SOURCE=${scratch}/${folder}" -P "${script}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "-- build number ${expected}\n")
    string(APPEND failures "the ${folder} folder should give ${expected}: status ${status}, '${out}${err}'\n")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" "-DZK_SOURCE=${scratch}/clone" "-DGIT_EXECUTABLE=/nonexistent/git"
  -P "${script}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "-- build number 0\n")
  string(APPEND failures "without git the number should be 0: status ${status}, '${out}${err}'\n")
endif()
file(REMOVE_RECURSE "${scratch}")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
