# One library per layer: every source under the layer's directory belongs to it,
# so adding a file never needs an edit here.
function(game_layer_sources out_var dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# One test binary per layer, every case registered with CTest. Mesa renders on the calling
# thread and keeps no shader cache on disk, so tests stay hermetic and single-threaded.
function(game_layer_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
