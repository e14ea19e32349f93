# ombrix-code on a million letters against the core's generation plus the read and the write.
add_executable(cli_bench ${CMAKE_CURRENT_LIST_DIR}/cli_bench.cpp)
target_link_libraries(cli_bench PRIVATE ombrix_cli benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME bench.cli_smoke COMMAND cli_bench --benchmark_min_time=0.001)
endif()
