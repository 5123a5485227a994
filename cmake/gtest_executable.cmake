# SPDX-License-Identifier: MIT
# A GoogleTest program of SOURCES, linked with LINKS and gtest_main, built with
# DEFINITIONS; ctest runs each of its tests by name, with TEST_SUFFIX if given.
function(add_gtest_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_SUFFIX" "SOURCES;LINKS;DEFINITIONS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINKS} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  set(discover_options)
  if(arg_TEST_SUFFIX)
    list(APPEND discover_options TEST_SUFFIX ${arg_TEST_SUFFIX})
  endif()
  gtest_discover_tests(${name} ${discover_options})
endfunction()
