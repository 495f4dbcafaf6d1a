# The fuzz programs' entry points, built with the test build's compiler and sanitizers into
# one binary that replays their seeds (fuzz/replay/SeedReplay.cpp): a seed that crashes or
# leaks fails the test command. Each program's entry points are renamed after the program
# so that all of them link together; the programs' own leak suppressions give way to the
# tests' list.
set(SEED_REPLAY_DIR ${PROJECT_SOURCE_DIR}/fuzz)
set(SEED_REPLAY_SHARDS 2 CACHE STRING "CTest entries that share the fuzz seed replay")

file(GLOB SEED_REPLAY_PROGRAMS CONFIGURE_DEPENDS ${SEED_REPLAY_DIR}/fuzz_*.cpp)
file(GLOB SEED_REPLAY_SHARED CONFIGURE_DEPENDS ${SEED_REPLAY_DIR}/Fuzz*.cpp)
set(seed_replay_declarations "")
set(seed_replay_rows "")
foreach(source ${SEED_REPLAY_PROGRAMS})
  get_filename_component(program ${source} NAME_WE)
  set_source_files_properties(${source} PROPERTIES COMPILE_DEFINITIONS
    "LLVMFuzzerTestOneInput=${program}_testOneInput;LLVMFuzzerInitialize=${program}_initialize;__lsan_default_suppressions=${program}_leakSuppressions")
  string(APPEND seed_replay_declarations
    "extern \"C\" int ${program}_initialize(int*, char***) __attribute__((weak));\n"
    "extern \"C\" int ${program}_testOneInput(const uint8_t*, size_t);\n")
  string(APPEND seed_replay_rows "    {\"${program}\", ${program}_initialize, ${program}_testOneInput},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/SeedReplayTargets.cpp CONTENT
"#include \"SeedReplay.h\"\n\n${seed_replay_declarations}\nnamespace fuzzreplay {\n\nconst ReplayTarget kReplayTargets[] = {\n${seed_replay_rows}};\nconst size_t kReplayTargetCount = sizeof(kReplayTargets) / sizeof(kReplayTargets[0]);\n\n} // namespace fuzzreplay\n")

add_executable(seed_replay ${SEED_REPLAY_DIR}/replay/SeedReplay.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/generated/SeedReplayTargets.cpp
  ${SEED_REPLAY_PROGRAMS} ${SEED_REPLAY_SHARED} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
target_compile_options(seed_replay PRIVATE ${GAME_WARNINGS})
target_include_directories(seed_replay PRIVATE ${SEED_REPLAY_DIR} ${SEED_REPLAY_DIR}/replay)
target_link_libraries(seed_replay PRIVATE gameapp standin_core game_frontend pb resource_writers)
foreach(shard RANGE 1 ${SEED_REPLAY_SHARDS})
  math(EXPR index "${shard} - 1")
  set(test_name "fuzz_seed_replay.shard${shard}of${SEED_REPLAY_SHARDS}")
  add_test(NAME ${test_name} COMMAND seed_replay ${SEED_REPLAY_DIR}/seeds ${index} ${SEED_REPLAY_SHARDS})
  set_tests_properties(${test_name} PROPERTIES LABELS fuzz)
endforeach()
