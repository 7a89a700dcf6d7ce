# Registration of fuzz targets and benchmarks, one line each:
#
#   orva_add_fuzzer(fuzz_NAME SOURCES a.cpp b.cpp [INCLUDES dir...] [LIBRARIES lib...])
#       a libFuzzer target, built only with -DORVA_FUZZ=ON (clang). The code
#       under test is listed among the SOURCES, not linked from a library,
#       so that it is instrumented too. tools/run-fuzzers.sh runs every
#       fuzz_* binary.
#   orva_add_benchmark(bench_NAME SOURCES a.cpp [LIBRARIES lib...])
#       a Google Benchmark binary linked with the shared bench support;
#       tools/run-benchmarks.sh runs every bench_* binary, and the test
#       bench_smoke runs each case once.
#
# Unit and GUI tests: orva_add_unit_test and orva_add_gui_test in
# OrvaTesting.cmake.

set(ORVA_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
# `make fuzz` builds this target alone: every fuzzer and nothing else.
if(ORVA_FUZZ)
  add_custom_target(orva_fuzzers)
endif()

function(orva_add_fuzzer target)
  if(NOT ORVA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;INCLUDES;LIBRARIES" ${ARGN})
  add_executable(${target} ${F_SOURCES})
  target_include_directories(${target} PRIVATE ${F_INCLUDES})
  target_link_libraries(${target} PRIVATE ${F_LIBRARIES})
  target_compile_options(${target} PRIVATE ${ORVA_FUZZ_FLAGS})
  target_link_options(${target} PRIVATE ${ORVA_FUZZ_FLAGS})
  add_dependencies(orva_fuzzers ${target})
endfunction()

function(orva_add_benchmark target)
  cmake_parse_arguments(B "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${B_SOURCES})
  target_link_libraries(${target} PRIVATE ${B_LIBRARIES} benchmark::benchmark orva_bench_support)
endfunction()
