# One library per layer: every source under the layer's directory belongs to it,
# so adding a file never needs an edit here.
function(game_layer_sources out_var dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# One test binary per layer. A start of a sanitized test binary costs about a CPU-second
# (leak check at exit, relocations, the GL driver) while its cases run in milliseconds, so
# CTest runs each binary as a few GoogleTest shards, not one process per case: the number
# of processes stays fixed as cases grow, CTest still spreads the shards over the cores,
# and GoogleTest's summary names every failed case. Each binary carries the process
# settings of tests/TestEnvironment.cpp, so a test behaves the same however it is run;
# `ctest -L <layer>` runs one layer.
# Each shard pays the start and the leak check again, so a machine with fewer cores gets
# fewer shards: two to four, as many as the cores this process may use.
execute_process(COMMAND nproc OUTPUT_VARIABLE GAME_DEFAULT_TEST_SHARDS OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE GAME_NPROC_STATUS)
if(NOT GAME_NPROC_STATUS EQUAL 0)
  cmake_host_system_information(RESULT GAME_DEFAULT_TEST_SHARDS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
if(GAME_DEFAULT_TEST_SHARDS GREATER 4)
  set(GAME_DEFAULT_TEST_SHARDS 4)
elseif(GAME_DEFAULT_TEST_SHARDS LESS 2)
  set(GAME_DEFAULT_TEST_SHARDS 2)
endif()
set(GAME_TEST_SHARDS ${GAME_DEFAULT_TEST_SHARDS} CACHE STRING "CTest entries (GoogleTest shards) per test binary")
# The game and screen binaries hold most of the suite's minutes: they get twice the shards, so
# that on a loaded machine none of their shards runs into the test command's time limit.
set(GAME_LARGE_TEST_BINARIES game_tests screen_tests)

function(game_layer_shard_count name out_var)
  set(count ${GAME_TEST_SHARDS})
  if(name IN_LIST GAME_LARGE_TEST_BINARIES)
    math(EXPR count "${count} * 2")
  endif()
  set(${out_var} ${count} PARENT_SCOPE)
endfunction()

include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" GAME_LINKER_PACKS_RELOCATIONS)

function(game_layer_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp
    ${PROJECT_SOURCE_DIR}/tests/DeathTestStyle.cpp)
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp PROPERTIES
    COMPILE_DEFINITIONS "GAME_LSAN_SUPPRESSIONS=\"${PROJECT_SOURCE_DIR}/tests/lsan.supp\";GAME_TEST_FONTS_CONF=\"${PROJECT_SOURCE_DIR}/tests/support/fonts.conf\";GAME_TEST_SHADER_CACHE=\"${PROJECT_BINARY_DIR}/shader-cache\"")
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(GAME_LINKER_PACKS_RELOCATIONS)
    # Fewer dynamic relocations to apply at every start of a large binary.
    target_link_options(${name} PRIVATE "-Wl,-z,pack-relative-relocs")
  endif()
  game_layer_shard_count(${name} shards)
  foreach(shard RANGE 1 ${shards})
    add_test(NAME ${name}.shard${shard}of${shards} COMMAND ${name} --gtest_color=no)
  endforeach()
  game_layer_shard_environment(${name} "")
endfunction()

# The shards' labels and settings; a GoogleTest filter, when given, applies to every shard.
function(game_layer_shard_environment name filter)
  string(REGEX REPLACE "_tests$" "" layer "${name}")
  game_layer_shard_count(${name} shards)
  foreach(shard RANGE 1 ${shards})
    math(EXPR index "${shard} - 1")
    set(environment "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    if(filter)
      list(APPEND environment "GTEST_FILTER=${filter}")
    endif()
    set_tests_properties(${name}.shard${shard}of${shards} PROPERTIES
      LABELS "${layer}" ENVIRONMENT "${environment}")
  endforeach()
endfunction()

# Cases that run for minutes (whole walks, whole playbacks) would set the finish of whichever
# shard drew them. Each pattern given becomes a CTest entry of its own whose cost makes CTest
# start it before the shards, which leave those cases out; CTest's record of past run times
# takes over once there is one.
set(GAME_LONG_CASE_COST 1000)
function(game_layer_long_cases name)
  string(REGEX REPLACE "_tests$" "" layer "${name}")
  foreach(pattern ${ARGN})
    string(REPLACE ".*" "" entry "${pattern}")
    string(REGEX REPLACE "[^A-Za-z0-9_.]" "" entry "${entry}")
    add_test(NAME ${name}.${entry} COMMAND ${name} --gtest_color=no --gtest_filter=${pattern})
    set_tests_properties(${name}.${entry} PROPERTIES LABELS "${layer}" COST ${GAME_LONG_CASE_COST})
  endforeach()
  string(JOIN ":" long ${ARGN})
  game_layer_shard_environment(${name} "-${long}")
endfunction()
