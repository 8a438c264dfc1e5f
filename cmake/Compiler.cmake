# Warnings, ccache and the sanitizer switches shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_compile_options(-Wall -Wextra)

# Every build links a hundred or more executables, each with the sanitizer
# runtimes in the instrumented builds: lld links them in a fraction of ld's
# time. ZK_LINKER=default keeps the compiler's own choice.
set(ZK_LINKER "lld" CACHE STRING "Linker for -fuse-ld: lld, or default")
if(ZK_LINKER STREQUAL "lld")
  find_program(ZK_LLD_PROGRAM ld.lld)
  if(NOT ZK_LLD_PROGRAM)
    message(FATAL_ERROR "ld.lld not found: run scripts/setup, or configure with -DZK_LINKER=default")
  endif()
  add_link_options(-fuse-ld=lld)
elseif(NOT ZK_LINKER STREQUAL "default")
  message(FATAL_ERROR "ZK_LINKER must be lld or default")
endif()

set(ZK_SANITIZE "" CACHE STRING "Sanitizers: empty, address, thread or fuzzer")
if(ZK_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A position-independent instrumented program has hundreds of thousands of
  # relocations to apply at every start, and the tests start thousands.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
elseif(ZK_SANITIZE STREQUAL "thread")
  # Lock-free code orders its accesses with fences on purpose; the checker
  # does not model fences, and gcc would warn at every one.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
elseif(ZK_SANITIZE STREQUAL "fuzzer")
  # Libraries get coverage only; each fuzz target links the libFuzzer main itself.
  # UBSan findings abort, so the fuzzer keeps the input and the run fails.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT ZK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZK_SANITIZE must be empty, address, thread or fuzzer")
endif()
