# One library per layer: every source under the layer's directory belongs to it,
# so adding a file never needs an edit here.
function(game_layer_sources out_var dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# One test binary per layer, every case registered with CTest. Each binary carries the
# process settings of tests/TestEnvironment.cpp, so a test behaves the same however it is run.
function(game_layer_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp PROPERTIES
    COMPILE_DEFINITIONS "GAME_LSAN_SUPPRESSIONS=\"${PROJECT_SOURCE_DIR}/tests/lsan.supp\";GAME_TEST_FONTS_CONF=\"${PROJECT_SOURCE_DIR}/tests/support/fonts.conf\"")
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
