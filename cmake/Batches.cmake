# Sources compile in batches of several files, one translation unit each: a
# file spends most of its compile time reading the same headers (the standard
# library, wx, GoogleTest, the layers below), so a batch reads them once.
# Every build batches the same way, so the code the tests check is the code
# that ships.
#
# A file that could change what the files batched after it mean compiles on
# its own: one with a using-directive at file scope, a macro of its own, or
# X11's or GTK's headers (macros such as None, Bool, Status, MIN and TRUE). Names private to a
# file (an anonymous namespace, static, a constant at namespace scope) must
# differ within a target: one defined twice fails to compile, and two
# functions of one name would quietly become one overload set, so configuring
# fails on those (batch_names.py).
#
# zk_compile_all_in_batches() runs once, after every target is declared.

set(ZK_BATCH_SIZE 16 CACHE STRING "Source files per translation unit; 0 or 1: one each")

function(zk_compile_in_batches target)
  get_target_property(unity ${target} UNITY_BUILD)
  if(ZK_BATCH_SIZE LESS 2 OR (NOT unity STREQUAL "unity-NOTFOUND" AND NOT unity))
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
    get_source_file_property(generated "${path}" TARGET_DIRECTORY ${target} GENERATED)
    if(generated OR NOT EXISTS "${path}")
      set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    file(STRINGS "${path}" leaks REGEX "^(using namespace |#include <(X11|gtk)/|#define |#undef )")
    list(FILTER leaks EXCLUDE REGEX "^using namespace std::[a-z_]*literals;")
    if(leaks)
      set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND batched "${target}\t${path}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZK_BATCH_SIZE})
    set_property(GLOBAL APPEND PROPERTY ZK_BATCHED_FILES ${batched})
  endif()
endfunction()

function(zk_targets_below folder out)
  get_directory_property(targets DIRECTORY "${folder}" BUILDSYSTEM_TARGETS)
  get_directory_property(children DIRECTORY "${folder}" SUBDIRECTORIES)
  foreach(child IN LISTS children)
    zk_targets_below("${child}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zk_compile_all_in_batches)
  zk_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      zk_compile_in_batches(${target})
    endif()
  endforeach()
  get_property(batched GLOBAL PROPERTY ZK_BATCHED_FILES)
  if(NOT batched)
    return()
  endif()
  list(JOIN batched "\n" lines)
  set(list_file "${CMAKE_BINARY_DIR}/batched-files.txt")
  file(WRITE "${list_file}" "${lines}\n")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/batch_names.py" "${list_file}"
    RESULT_VARIABLE clash OUTPUT_VARIABLE clashes)
  if(clash)
    message(FATAL_ERROR "Files compiled in one batch define private functions or constants of one name; rename one of each or name it once:\n${clashes}")
  endif()
endfunction()
