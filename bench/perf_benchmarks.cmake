# The performance benchmarks of scripts/bench.sh beside the learning-file readings: the counted
# wait, the window, and a maker of large learning files. Each benchmark prints rows of the
# benchmark table (bench_rows.h).
find_package(benchmark REQUIRED)

add_executable(counted_wait_bench ${CMAKE_CURRENT_LIST_DIR}/counted_wait_bench.cpp)
target_link_libraries(counted_wait_bench PRIVATE zelkor_game zelkor_headless benchmark::benchmark
  zelkor_no_false_restrict_warning)

# Learning files of a given size for the memory figure, made by the learning benchmark's
# generator (bench/learning_files.cpp).
add_executable(make_learning_files ${CMAKE_CURRENT_LIST_DIR}/make_learning_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/learning_files.cpp)
target_link_libraries(make_learning_files PRIVATE zelkor_learning)

# The smoke run: tiny sizes, every benchmark runs once; no timing is judged.
if(ZELKOR_TESTS)
  add_test(NAME bench_smoke.counted_wait COMMAND counted_wait_bench --smoke)
  set_tests_properties(bench_smoke.counted_wait PROPERTIES LABELS bench-smoke
    PASS_REGULAR_EXPRESSION "ROW\\|credits pause")
endif()

# The window of the real program under Xvfb, with the end-to-end tests' X server and child
# processes.
if(ZELKOR_WINDOW)
  find_package(X11 REQUIRED)
  set(e2e_dir ${PROJECT_SOURCE_DIR}/tests/e2e)
  add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/child_process.cpp ${e2e_dir}/x_server.cpp)
  target_include_directories(window_bench PRIVATE ${e2e_dir} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(window_bench PRIVATE ZELKOR_BINARY="$<TARGET_FILE:zelkor_frame_log>")
  target_link_libraries(window_bench PRIVATE X11::X11 Threads::Threads)
  add_dependencies(window_bench zelkor_frame_log)
  if(ZELKOR_TESTS)
    add_test(NAME bench_smoke.window COMMAND window_bench --smoke)
    set_tests_properties(bench_smoke.window PROPERTIES LABELS "bench-smoke;e2e"
      PASS_REGULAR_EXPRESSION "ROW\\|window: key to echo")
  endif()
endif()
