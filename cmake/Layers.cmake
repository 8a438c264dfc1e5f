# The borders between the lowest layers, checked by every build.
#
# zk_include_root(<target> <visibility> <folder>...): the target's sources
# find the headers of the named folders of common.wx and of the folders the
# libraries it links name the same way, nothing else: an include of a higher
# area ("zk/value/..." from the platform layer, "zkx/..." from zk) fails to
# compile. The folders reach the compiler through symbolic links in the build
# tree, one include root per target. PUBLIC passes the root on to the users
# of the target; PRIVATE keeps it to the target, whose users then need the
# include folder of their own.
function(zk_include_root target visibility)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${target}")
  foreach(folder IN LISTS ARGN)
    set(link "${root}/${folder}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(IS_SYMLINK "${link}")
      file(REMOVE "${link}")
    endif()
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/common.wx/${folder}" "${link}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${visibility} "${root}")
endfunction()

# zk_add_include_root_test(<target> ALLOWED <header>... FORBIDDEN <header>...):
# a test that compiles an include of each header with the target's include
# folders: the allowed ones must compile, the forbidden ones must not be
# found, so a root that lets a higher layer in fails the test.
function(zk_add_include_root_test target)
  cmake_parse_arguments(T "" "" "ALLOWED;FORBIDDEN" ${ARGN})
  set(folders "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  list(JOIN T_ALLOWED "|" allowed)
  list(JOIN T_FORBIDDEN "|" forbidden)
  add_test(NAME ${target}.include_root
    COMMAND "${CMAKE_COMMAND}"
      -D "COMPILER=${CMAKE_CXX_COMPILER}"
      -D "FOLDERS=$<JOIN:${folders},|>"
      -D "ALLOWED=${allowed}"
      -D "FORBIDDEN=${forbidden}"
      -D "WORK=${CMAKE_CURRENT_BINARY_DIR}/${target}_include_root"
      -P "${CMAKE_SOURCE_DIR}/cmake/include_root_test.cmake")
  set_tests_properties(${target}.include_root PROPERTIES LABELS unit)
endfunction()
