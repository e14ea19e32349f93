# Start-up against a bare QMainWindow of the same size with one caption, on an X display (Linux);
# bench/startup_instructions.sh counts the instructions of the two to idle under callgrind.
find_package(X11)
if(TARGET X11::xcb AND TARGET ombrix)
  add_executable(startup_bare_window startup_bare_window.cpp)
  target_link_libraries(startup_bare_window PRIVATE ombrix_settings Qt6::Widgets)

  add_executable(startup_bench startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE ombrix_settings benchmark::benchmark X11::xcb)
  target_compile_definitions(startup_bench PRIVATE OMBRIX_PROGRAM="$<TARGET_FILE:ombrix>"
                                                   BARE_WINDOW_PROGRAM="$<TARGET_FILE:startup_bare_window>")
  add_dependencies(startup_bench ombrix startup_bare_window)

  if(BUILD_TESTING)
    add_test(NAME bench.startup_smoke
      COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:startup_bench> --benchmark_repetitions=1)
    set_tests_properties(bench.startup_smoke PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endif()
