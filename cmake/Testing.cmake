# One-line declaration of a test executable:
#   zk_add_test(NAME <name> SOURCES <files...> [LIBRARIES <targets...>]
#               [LABELS unit|gui|journey|link|slow|tsan ...])
# Without LABELS a test is "unit". A "gui" test starts wx on a test display:
# it asks ctest for one of the "displays" of the resource spec file, so window
# tests never share a display and the rest runs beside them. A "journey" is a
# gui test that acts as a person on a desktop: its display gets a window
# manager for its run. "tsan" marks the headless thread tests that also run
# under ThreadSanitizer.
#
# ZK_TEST_LABEL limits a build to the tests of one label (the ThreadSanitizer
# build: "tsan"): the others stay declared, so what their folders set on them
# still applies, but are neither built with test_programs nor run. The
# target test_programs builds every test program that runs.
#
# The build writes a spec of one display, "inherit" (the DISPLAY ctest runs
# under), which the test presets name; scripts/test starts several displays
# and hands ctest a spec that lists them.

find_package(GTest REQUIRED)

set(ZK_TEST_LABEL "" CACHE STRING "Only the tests of this label are built and run; empty: all")
# Test code itself needs no optimisation: the sanitizer builds compile it at
# -O0, which halves its compile time, while the code under test keeps its own.
# The AddressSanitizer build also leaves the undefined-behaviour checks and
# the line tables out of test code, where at -O0 they take half its compile
# time (and test code is most of what that build compiles): the address
# checks stay in test code, every check and line stays in the libraries and
# programs under test, and a failed expectation names its line itself.
set(ZK_TEST_CXX_FLAGS "" CACHE STRING "Extra compile options for test sources")
# Test programs, their drivers, doubles and helper programs are test code.
function(zk_compile_as_test_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${ZK_TEST_CXX_FLAGS})
  endforeach()
endfunction()
add_custom_target(test_programs)
# ctest starts the most costly tests first once it has timed a run; a fresh
# build has no such record, so the tests known to take many seconds (drive
# links, the python checks) carry this cost and start before the short ones
# instead of trailing at the end of the run.
set(ZK_LONG_TEST_COST 20)
# The journeys run the whole program for a minute or more each: they start
# first of all, or the last of them would make the run's tail. At most two
# run at once (the resource "journeys" has two slots): they wait on the
# drive and the display more than they compute, but many whole programs
# under the sanitizers at once starve each other on a small machine.
set(ZK_JOURNEY_TEST_COST 60)
# Tests read the data folders beside the program.
add_dependencies(test_programs program_data)

set(ZK_TEST_BIN_DIR "${CMAKE_BINARY_DIR}/test-bin")
set(ZK_LIST_TEST_SUITES "${CMAKE_CURRENT_LIST_DIR}/list_test_suites.cmake")
file(WRITE "${CMAKE_BINARY_DIR}/test-displays.json"
  [=[{"version": {"major": 1, "minor": 0},
 "local": [{"displays": [{"id": "inherit", "slots": 1}], "journeys": [{"id": "pair", "slots": 2}]}]}
]=])

# Each GoogleTest suite of a test program is one ctest test, named after the
# suite, that runs the suite's cases in one process: a window test spends
# most of its time starting the toolkit and the sanitizers, not in its cases.
# One case runs alone through the program's --gtest_filter. The program
# lists its suites when it is linked; the ctest script below adds them.
function(zk_add_test_suites target labels properties)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${base}_suites.cmake"
    COMMAND "${CMAKE_COMMAND}" -D "PROGRAM=$<TARGET_FILE:${target}>" -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
            -D "OUTPUT=${base}_suites.cmake" -P "${ZK_LIST_TEST_SUITES}"
    VERBATIM)
  # A suite may take five minutes and one more per case, a journey five
  # more per case: far more than any needs on two busy cores, so only a
  # hang runs into it.
  set(case_seconds 60)
  if("journey" IN_LIST labels)
    set(case_seconds 300)
  endif()
  set(template [==[
if(EXISTS [=[@base@_suites.cmake]=])
  include([=[@base@_suites.cmake]=])
  foreach(suite IN LISTS test_suites)
    math(EXPR timeout "300 + @case_seconds@ * ${test_cases_${suite}}")
    add_test("${suite}" [=[$<TARGET_FILE:@target@>]=] "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES LABELS [=[@labels@]=] TIMEOUT ${timeout}
      WORKING_DIRECTORY [=[@CMAKE_CURRENT_BINARY_DIR@]=] @properties@)
  endforeach()
else()
  add_test([=[@target@_NOT_BUILT]=] [=[@target@_NOT_BUILT]=])
endif()
]==])
  string(CONFIGURE "${template}" content @ONLY)
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

function(zk_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(NOT T_NAME OR NOT T_SOURCES)
    message(FATAL_ERROR "zk_add_test needs NAME and SOURCES")
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()

  set(properties "")
  if("gui" IN_LIST T_LABELS)
    if(NOT ZK_BUILD_GUI)
      return()
    endif()
    set(main zk_gui_test_main)
    if("journey" IN_LIST T_LABELS)
      list(APPEND main zk_window_manager_on_display)
      list(APPEND properties RESOURCE_GROUPS "displays:1,journeys:1")
    else()
      list(APPEND properties RESOURCE_GROUPS displays:1)
    endif()
  else()
    set(main zk_test_main)
  endif()
  if("journey" IN_LIST T_LABELS)
    list(APPEND properties COST ${ZK_JOURNEY_TEST_COST})
  elseif("link" IN_LIST T_LABELS)
    list(APPEND properties COST ${ZK_LONG_TEST_COST})
  endif()

  set(wanted TRUE)
  if(ZK_TEST_LABEL AND NOT ZK_TEST_LABEL IN_LIST T_LABELS)
    set(wanted FALSE)
  endif()

  if(wanted)
    add_executable(${T_NAME} ${T_SOURCES})
    add_dependencies(test_programs ${T_NAME})
  else()
    add_executable(${T_NAME} EXCLUDE_FROM_ALL ${T_SOURCES})
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZK_TEST_BIN_DIR}")
  zk_compile_as_test_code(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${main} ${T_LIBRARIES})
  if(NOT wanted)
    return()
  endif()
  zk_add_test_suites(${T_NAME} "${T_LABELS}" "${properties}")
endfunction()

# A journey run again with a fault it makes on purpose (ZKTEST_JOURNEY_FAULT):
# it passes only when the check meant to catch the fault fails with its
# message, so a check that passes whatever the program does shows here.
#   zk_add_journey_fault(TARGET <journey program> TEST <Suite.Case>
#                        FAULT <name> CATCHES <the check's message>)
function(zk_add_journey_fault)
  cmake_parse_arguments(F "" "TARGET;TEST;FAULT;CATCHES" "" ${ARGN})
  if(NOT TARGET ${F_TARGET} OR ZK_TEST_LABEL)
    return()
  endif()
  set(name "${F_TEST}.${F_FAULT}")
  add_test(NAME "${name}" COMMAND "$<TARGET_FILE:${F_TARGET}>" "--gtest_filter=${F_TEST}"
           WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  # Its screenshots go apart from the journey's own, which the README shows.
  set_tests_properties("${name}" PROPERTIES LABELS "gui;journey;fault" COST ${ZK_JOURNEY_TEST_COST}
    RESOURCE_GROUPS "displays:1,journeys:1" TIMEOUT 600
    ENVIRONMENT "ZKTEST_JOURNEY_FAULT=${F_FAULT};ZKTEST_SCREENSHOTS=${CMAKE_CURRENT_BINARY_DIR}/fault-screenshots"
    PASS_REGULAR_EXPRESSION "${F_CATCHES}")
endfunction()
