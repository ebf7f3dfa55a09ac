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

# almanac_test_code(TARGET)
# Compiles a target of test code with ALMANAC_TEST_CODE_FLAGS on top of the build's flags: make test
# builds test code without optimisation, which halves its compile time under the sanitizers, while
# the code under test keeps the build's own flags.
function(almanac_test_code target)
  if(ALMANAC_TEST_CODE_FLAGS)
    separate_arguments(test_code_flags UNIX_COMMAND "${ALMANAC_TEST_CODE_FLAGS}")
    target_compile_options(${target} PRIVATE ${test_code_flags})
  endif()
endfunction()

# almanac_test_unity(TARGET)
# With ALMANAC_UNITY (make test), a test program's sources are compiled in batches of
# ALMANAC_UNITY_BATCH_SIZE, each batch one translation unit: a test source spends most of its compile
# time on the same standard, GoogleTest and window-layer headers, which a batch reads once. Sources
# with compile settings of their own stay apart. A test source that defines a name another source of
# its folder defines too (two helpers of one name in anonymous namespaces) breaks the batch: give it
# a name of its own.
function(almanac_test_unity target)
  if(ALMANAC_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ALMANAC_UNITY_BATCH_SIZE})
    # A fixture in an anonymous namespace is fine in a source file of its own, and so in a batch.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# almanac_unity_apart(SOURCES ...)
# Sources of the current folder's test programs that ALMANAC_UNITY compiles on their own: they
# define a helper under the same name as another source of the folder.
function(almanac_unity_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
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
  almanac_test_code(${target})
  almanac_test_unity(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${folder} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${folder} PROPERTIES LABELS ${folder} TIMEOUT 1500)
  almanac_test_runtime(${folder})
endfunction()

# almanac_test_cost(TEST SECONDS [TEST SECONDS ...])
# How long a test runs under make test's sanitizers, roughly. CTest starts the costliest tests first,
# so on two cores the long window tests do not begin last and run on alone. After a first run CTest
# keeps its own measured figures (Testing/Temporary/CTestCostData.txt).
function(almanac_test_cost)
  while(ARGN)
    list(POP_FRONT ARGN test seconds)
    set_tests_properties(${test} PROPERTIES COST ${seconds})
  endwhile()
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
