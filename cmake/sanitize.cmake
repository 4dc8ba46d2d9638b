# Checked builds.
#   KIVU_SANITIZE=ON  every target is compiled and linked with AddressSanitizer
#                     and UndefinedBehaviorSanitizer; any report ends the
#                     process with an error (see scripts/sanitize).
#   KIVU_FUZZ=ON      (clang only, implies KIVU_SANITIZE) the libraries also
#                     carry libFuzzer's coverage instrumentation and the
#                     harnesses under fuzz/ are built.
option(KIVU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KIVU_FUZZ "Build the libFuzzer harnesses under fuzz/ (clang)" OFF)

if(KIVU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KIVU_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
  endif()
  set(KIVU_SANITIZE ON)
endif()

if(KIVU_SANITIZE)
  set(_kivu_san -fsanitize=address,undefined -fno-sanitize-recover=undefined
                -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Qt's libraries are not built with the checks; their classes still carry
    # type information, so the dynamic-type check works across the boundary.
    list(APPEND _kivu_san -fno-sanitize=function)
  endif()
  add_compile_options(${_kivu_san})
  add_link_options(-fsanitize=address,undefined)
  if(KIVU_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
