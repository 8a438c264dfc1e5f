# The build number written into the program's version: a whole number from 0
# to 2147483647, the range the version texts read. A given number outside it
# stops the configuration, so no build carries a version its own texts cannot
# show.
#   zk_build_number(<text> <result variable>): the number without leading zeros.
function(zk_build_number text result)
  if(NOT text MATCHES "^[0-9]+$")
    message(FATAL_ERROR "ZK_BUILD_NUMBER must be a whole number from 0 to 2147483647, not '${text}'")
  endif()
  string(REGEX REPLACE "^0+([0-9])" "\\1" digits "${text}")
  string(LENGTH "${digits}" length)
  if(length GREATER 10 OR (length EQUAL 10 AND digits STRGREATER "2147483647"))
    message(FATAL_ERROR "ZK_BUILD_NUMBER must be a whole number from 0 to 2147483647, not '${text}'")
  endif()
  set(${result} "${digits}" PARENT_SCOPE)
endfunction()

# The number of commits up to the checked-out one when <folder> is in a git
# clone, else 0: a copy without git history, or without git, still builds.
#   zk_commit_count(<folder> <result variable>)
function(zk_commit_count folder result)
  set(count 0)
  if(NOT GIT_EXECUTABLE)
    find_program(GIT_EXECUTABLE git)
  endif()
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${folder}" rev-list --count HEAD
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND out MATCHES "^[0-9]+$")
      set(count "${out}")
    endif()
  endif()
  set(${result} "${count}" PARENT_SCOPE)
endfunction()

# Run as a script, it prints the number it would write, for the build's own
# check: -DZK_BUILD_NUMBER=... a given number, -DZK_SOURCE=... the commit
# count of that folder.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED ZK_SOURCE)
    zk_commit_count("${ZK_SOURCE}" number)
  else()
    zk_build_number("${ZK_BUILD_NUMBER}" number)
  endif()
  message(STATUS "build number ${number}")
endif()
