# The build number written into the program's version: a whole number from 0
# to 2147483647, the range the version texts read. Anything else stops the
# configuration, so no build carries a version its own texts cannot show.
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

# Run as a script (cmake -DZK_BUILD_NUMBER=... -P build_number.cmake), it
# prints the number it would write, for the build's own check.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zk_build_number("${ZK_BUILD_NUMBER}" number)
  message(STATUS "build number ${number}")
endif()
