# bench/python_bench.py as a program of the benchmark folder, where bench/ratios.py finds it:
# Debian's python3 (with python3-cffi) with the build's module on its path.
find_program(OMBRIX_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(python_bench "${CMAKE_CURRENT_BINARY_DIR}/python_bench")
file(CONFIGURE OUTPUT "${python_bench}.sh" @ONLY CONTENT "#!/bin/sh
PYTHONPATH='${PROJECT_BINARY_DIR}/python' exec '${OMBRIX_SYSTEM_PYTHON}' '${CMAKE_CURRENT_SOURCE_DIR}/python_bench.py' \"$@\"
")
file(COPY_FILE "${python_bench}.sh" "${python_bench}")
file(CHMOD "${python_bench}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
if(BUILD_TESTING AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME bench.python_smoke COMMAND "${python_bench}" --benchmark_min_time=0.001)
  set_tests_properties(bench.python_smoke PROPERTIES DEPENDS capi.python)
endif()
