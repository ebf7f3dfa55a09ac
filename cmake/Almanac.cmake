# Compile settings shared by every target of the project.

add_library(almanac_options INTERFACE)
# Sources are UTF-8; narrow literals are GBK bytes, the code page the system keeps its texts in.
target_compile_options(almanac_options INTERFACE
  -finput-charset=UTF-8 -fexec-charset=GBK
  -Wall -Wextra -Wno-unused-parameter)

if(ALMANAC_SANITIZE)
  target_compile_options(almanac_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(almanac_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build traces every basic block and comparison for libFuzzer (tests/fuzz/README.md);
# the block calls go to the fuzz programs' own counter table, also from the shared libraries.
if(ALMANAC_FUZZ)
  target_compile_options(almanac_options INTERFACE -fsanitize-coverage=trace-pc,trace-cmp)
  target_link_options(almanac_options INTERFACE -Wl,--wrap=__sanitizer_cov_trace_pc)
endif()
if(ALMANAC_TSAN)
  target_compile_options(almanac_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(almanac_options INTERFACE -fsanitize=thread)
endif()

# almanac_library(NAME STATIC|SHARED [HIDDEN] SOURCES ... [LIBS ...])
# A library of the project with the shared compile settings.
function(almanac_library name kind)
  cmake_parse_arguments(ARG "HIDDEN" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC almanac_options ${ARG_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
endfunction()

# almanac_test(FOLDER SOURCES ... [LIBS ...])
# One GoogleTest program per folder, registered with CTest under the folder's label.
function(almanac_test folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target ${folder}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE almanac_options ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    ALMANAC_TEST_ARTIFACTS="${PROJECT_SOURCE_DIR}/build/test-artifacts"
    ALMANAC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${folder} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${folder} PROPERTIES LABELS ${folder} TIMEOUT 1500)
  almanac_test_runtime(${folder})
endfunction()

# Splits a folder's test program into CTest tests that run side by side: the first GTEST_FILTER
# is the folder's own test, each further one a test <folder>_2, <folder>_3, ... of its label.
function(almanac_test_groups folder first_group)
  set_property(TEST ${folder} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${first_group}")
  set(group_index 1)
  foreach(group ${ARGN})
    math(EXPR group_index "${group_index} + 1")
    add_test(NAME ${folder}_${group_index} COMMAND ${folder}_tests --gtest_brief=1)
    set_tests_properties(${folder}_${group_index} PROPERTIES LABELS ${folder} TIMEOUT 600 ENVIRONMENT "GTEST_FILTER=${group}")
    almanac_test_runtime(${folder}_${group_index})
  endforeach()
endfunction()

# Gives a CTest test a runtime folder of its own: windows of one process are found by the other
# processes of the same runtime folder, and test programs running side by side must not find,
# nor wait on, each other's windows, locks and sockets.
function(almanac_test_runtime test)
  set(runtime ${CMAKE_BINARY_DIR}/test-runtime/${test})
  file(MAKE_DIRECTORY ${runtime})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "XDG_RUNTIME_DIR=${runtime}")
endfunction()

# almanac_bench(NAME SOURCES ... [LIBS ...])
function(almanac_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE almanac_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  set_property(GLOBAL APPEND PROPERTY ALMANAC_BENCH_TARGETS ${name})
endfunction()
