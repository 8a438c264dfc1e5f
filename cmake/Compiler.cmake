# Warnings, ccache and the sanitizer switches shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_compile_options(-Wall -Wextra)

set(ZK_SANITIZE "" CACHE STRING "Sanitizers: empty, address, thread or fuzzer")
if(ZK_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ZK_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(ZK_SANITIZE STREQUAL "fuzzer")
  # Libraries get coverage only; each fuzz target links the libFuzzer main itself.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT ZK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZK_SANITIZE must be empty, address, thread or fuzzer")
endif()
