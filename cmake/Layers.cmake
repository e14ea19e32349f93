# Each library sees only the headers of its own rooms and of the libraries it links.
#
# Sources spell every include from the top of the tree ("core/ramp.h"), but the top itself is
# on no include path: that would expose every room to every target. Each room gets an include
# root of its own in the build tree instead, <build>/include/<room>, holding one entry, <room>,
# that stands for the room's folder. A target adds the roots of its rooms, publicly, so that
# what links it sees them too; a lower library, which links nothing above it, cannot find a
# higher one's header at all.
set(OMBRIX_INCLUDE_STAGE "${PROJECT_BINARY_DIR}/include")

# ombrix_room_include_root(<room> <variable>): makes the room's include root and sets
# <variable> to it. The entry is a link to the room's folder; where the file system has no
# links, a copy of the room's headers, made again whenever a header changes or comes new.
function(ombrix_room_include_root room variable)
  set(root "${OMBRIX_INCLUDE_STAGE}/${room}")
  set(entry "${root}/${room}")
  set(folder "${PROJECT_SOURCE_DIR}/${room}")
  if(NOT IS_SYMLINK "${entry}")
    file(MAKE_DIRECTORY "${root}")
    file(REMOVE_RECURSE "${entry}")
    file(CREATE_LINK "${folder}" "${entry}" SYMBOLIC RESULT linked)
    if(NOT linked EQUAL 0)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*.h")
      foreach(header IN LISTS headers)
        configure_file("${folder}/${header}" "${entry}/${header}" COPYONLY)
      endforeach()
    endif()
  endif()
  set(${variable} "${root}" PARENT_SCOPE)
endfunction()

# ombrix_rooms(<target> PUBLIC|PRIVATE <room>...): the target's headers are those of these
# rooms; PUBLIC passes them on to what links it (a library's own rooms), PRIVATE does not (a
# program's, or the rooms a test or tool reads).
function(ombrix_rooms target scope)
  foreach(room IN LISTS ARGN)
    ombrix_room_include_root(${room} root)
    target_include_directories(${target} ${scope} "$<BUILD_INTERFACE:${root}>")
  endforeach()
endfunction()
