# One-line declaration of a test executable:
#   zk_add_test(NAME <name> SOURCES <files...> [LIBRARIES <targets...>]
#               [LABELS unit|gui|link|slow|tsan ...])
# Without LABELS a test is "unit". A "gui" test starts wx on the test
# display, and window tests take the display lock so the rest still runs in
# parallel. "tsan" marks the headless thread tests that also run under
# ThreadSanitizer.

find_package(GTest REQUIRED)
include(GoogleTest)

set(ZK_TEST_BIN_DIR "${CMAKE_BINARY_DIR}/test-bin")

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
    list(APPEND properties RESOURCE_LOCK xdisplay)
  else()
    set(main zk_test_main)
  endif()

  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZK_TEST_BIN_DIR}")
  target_link_libraries(${T_NAME} PRIVATE ${main} ${T_LIBRARIES})
  # A second label would otherwise read as a property name: the list passes
  # through four expansions on its way to set_tests_properties, and each one
  # takes a level of escaping.
  string(REPLACE ";" "\\\\\\\\\\\\\\\\;" labels "${T_LABELS}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${labels}" TIMEOUT 300 ${properties})
endfunction()
