# The performance benchmarks of scripts/bench.sh beside the learning-file readings: the counted
# wait. Each prints rows of the benchmark table (bench_rows.h).
find_package(benchmark REQUIRED)

add_executable(counted_wait_bench ${CMAKE_CURRENT_LIST_DIR}/counted_wait_bench.cpp)
target_link_libraries(counted_wait_bench PRIVATE zelkor_game benchmark::benchmark)
target_compile_options(counted_wait_bench PRIVATE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)

# The smoke run: tiny sizes, every benchmark runs once; no timing is judged.
if(ZELKOR_TESTS)
  add_test(NAME bench_smoke.counted_wait COMMAND counted_wait_bench --smoke)
  set_tests_properties(bench_smoke.counted_wait PROPERTIES LABELS bench-smoke
    PASS_REGULAR_EXPRESSION "ROW\\|credits pause")
endif()
