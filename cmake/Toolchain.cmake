# Compiler cache, warnings and sanitizers shared by every target of the project.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# Warnings apply to our own code only; generated code gets its own target settings.
set(GAME_WARNINGS -Wall -Wextra)

if(GAME_SANITIZE)
  set(GAME_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${GAME_SANITIZER_FLAGS})
  add_link_options(${GAME_SANITIZER_FLAGS})
  # The test suite starts its sanitized programs a few hundred times. Linked at a fixed
  # address they have no relative relocations to apply at each start (millions of them:
  # the sanitizers' metadata is full of pointers), which is about a fifth of a start.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# Fuzz builds instrument every library for coverage; the fuzz programs add libFuzzer's main.
if(GAME_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
