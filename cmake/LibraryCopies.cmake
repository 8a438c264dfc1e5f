# Numbered copies of a library loaded at run time, one per instance the
# program may hold at once:
#   zk_add_library_copies(<target> COPIES <n> DESTINATIONS <folders...>)
# puts <name>.so and the real file copies <name>.1.so ... <name>.<n>.so into
# each folder after every build of the target. Copies, never links: the
# loader would share one instance between a file and its links. The target
# itself is built into a staging folder of its own.

function(zk_add_library_copies target)
  cmake_parse_arguments(L "" "COPIES" "DESTINATIONS" ${ARGN})
  if(NOT L_COPIES OR NOT L_DESTINATIONS)
    message(FATAL_ERROR "zk_add_library_copies needs COPIES and DESTINATIONS")
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/library-stage/${target}")
  set(commands "")
  foreach(folder IN LISTS L_DESTINATIONS)
    list(APPEND commands
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND cp -f "$<TARGET_FILE:${target}>" "${folder}/${name}.so")
    foreach(number RANGE 1 ${L_COPIES})
      list(APPEND commands COMMAND cp -f "$<TARGET_FILE:${target}>" "${folder}/${name}.${number}.so")
    endforeach()
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD ${commands} VERBATIM)
endfunction()
