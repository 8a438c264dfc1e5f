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
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300 ${properties})

  # gtest_discover_tests flattens its PROPERTIES, so a list of labels cannot
  # pass through it; this script runs after the discovered tests are defined
  # and labels them from their list.
  set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake")
  file(WRITE "${label_script}"
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
endfunction()
