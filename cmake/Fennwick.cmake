# Helpers shared by every folder, so each folder's CMakeLists stays a few lines.

set(FENNWICK_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 reports std::string's own small-buffer copies as out of bounds or
  # overreads once the standard headers come from the precompiled header;
  # AddressSanitizer checks real bounds at run time.
  list(APPEND FENNWICK_WARNINGS -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
endif()
if(FENNWICK_SANITIZE)
  # The instrumentation hides initialisations from g++'s flow analysis, which
  # then warns about optional strings it cannot follow; the normal build keeps
  # the warning, and the sanitizer itself reports real uninitialised reads.
  list(APPEND FENNWICK_WARNINGS -Wno-maybe-uninitialized)
endif()

# fw_library(NAME <target> SOURCES ... [DEPS ...])
# One static library per folder; the include root is src/ so headers are
# included as "platform/rx/Subject.h".
function(fw_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${A_NAME} PRIVATE ${FENNWICK_CODE_SECTIONS} ${FENNWICK_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  target_precompile_headers(${A_NAME} REUSE_FROM fw_src_pch)
endfunction()

# fw_test(NAME <target> SOURCES ... DEPS ...)
# One GoogleTest executable per folder, registered with CTest test by test.
function(fw_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${FENNWICK_WARNINGS})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} fw_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${A_NAME} REUSE_FROM fw_test_pch)
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${A_NAME}."
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "FENNWICK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# fw_app_version(<target>): FENNWICK_VERSION, the app's version (the project
# version), for a target that reads shipped content as this app does.
function(fw_app_version target)
  target_compile_definitions(${target} PRIVATE FENNWICK_VERSION="${PROJECT_VERSION}")
endfunction()

# fw_bench(NAME <target> SOURCES ... DEPS ... [XVFB])
# With the tests built, each bench also runs once as the test "bench.<name>"
# (label "bench"): one short repetition with FENNWICK_BENCH_SMOKE=1, which
# the benches that run the game for long read to do less; a benchmark that
# stops with an error fails it. XVFB runs it under xvfb-run (skipped without).
function(fw_bench)
  cmake_parse_arguments(A "XVFB" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${FENNWICK_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  if(NOT FENNWICK_BUILD_TESTS)
    return()
  endif()
  set(run $<TARGET_FILE:${A_NAME}> --benchmark_min_time=0.01 --benchmark_repetitions=1)
  if(A_XVFB)
    find_program(XVFB_RUN xvfb-run)
    if(NOT XVFB_RUN)
      return()
    endif()
    set(run ${XVFB_RUN} -a -s "-screen 0 1280x1280x24" ${run})
  endif()
  add_test(NAME bench.${A_NAME} COMMAND ${run} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(bench.${A_NAME} PROPERTIES LABELS bench TIMEOUT 240
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
    ENVIRONMENT "FENNWICK_BENCH_SMOKE=1;FENNWICK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt,
# so a new subsystem folder needs no edit of a shared file.
function(fw_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# fw_soname(<var> <library file>): the name the dynamic loader knows the
# shared library by ("libfoo.so.1"), read from the file; for a library the
# game opens itself when it first needs it instead of linking it.
function(fw_soname var file)
  get_filename_component(real "${file}" REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${real}" OUTPUT_VARIABLE dump ERROR_QUIET RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(failed OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "cannot read the shared library name of ${file}")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
