# Runs draw_pictures into a fresh folder and checks that it writes every committed picture of
# resources/pictures byte for byte, and nothing else: a change to the program that was not
# followed by running it, or a picture changed by hand, fails here.
#   cmake -DTOOL=<draw_pictures> -DOUT=<scratch folder> -DREF=<resources/pictures> -P check_pictures.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${TOOL}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "draw_pictures failed: ${status}")
endif()
file(GLOB committed RELATIVE "${REF}" "${REF}/*")
file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
list(SORT committed)
list(SORT written)
if(NOT committed STREQUAL written)
  message(FATAL_ERROR "draw_pictures writes ${written}\nbut resources/pictures holds ${committed}")
endif()
foreach(name IN LISTS committed)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${REF}/${name}" "${OUT}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${name} differs from what draw_pictures draws; run it (see tools/README.md)")
  endif()
endforeach()
