# How Ombrix is installed and packaged: install helpers for every folder, and the .deb
# that `cpack -G DEB` makes from a Release build.
include(GNUInstallDirs)

# The library's folder under the prefix: Debian's multiarch folder wherever the compiler has one,
# in any prefix (GNUInstallDirs chooses it for /usr alone), as its loader and pkg-config look there.
set(OMBRIX_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
if(CMAKE_LIBRARY_ARCHITECTURE AND OMBRIX_LIBDIR STREQUAL "lib")
  set(OMBRIX_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
endif()

# The documentation folder is named after the package, not the project.
set(OMBRIX_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/ombrix")

# Installs a manual page gzipped (as Debian wants it; man reads it so everywhere):
#   ombrix_install_man(<page.N> [LANG <ll>] [COMPONENT <component>])
# puts page.N into share/man/[ll/]manN/page.N.gz. The page's @PROJECT_VERSION@ becomes the
# project's version in build/<preset>/man/[ll/]manN/page.N, which the tests read.
function(ombrix_install_man page)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LANG;COMPONENT" "")
  get_filename_component(name "${page}" NAME)
  get_filename_component(source "${page}" ABSOLUTE)
  string(REGEX REPLACE "^.*\\.([1-9])$" "\\1" section "${name}")
  if(NOT section MATCHES "^[1-9]$")
    message(FATAL_ERROR "ombrix_install_man: ${page} has no section number")
  endif()
  set(subdir "man${section}")
  if(arg_LANG)
    set(subdir "${arg_LANG}/${subdir}")
  endif()
  set(copy "${PROJECT_BINARY_DIR}/man/${subdir}/${name}")
  set(gzipped "${copy}.gz")
  configure_file("${source}" "${copy}" @ONLY)
  add_custom_command(OUTPUT "${gzipped}"
    COMMAND gzip -9nkf "${copy}"
    DEPENDS "${copy}"
    COMMENT "Compressing the manual page ${subdir}/${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "man_${subdir}_${name}" target)
  add_custom_target(${target} ALL DEPENDS "${gzipped}")
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT "${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME}")
  endif()
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT Unspecified)
  endif()
  install(FILES "${gzipped}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${subdir}" COMPONENT ${arg_COMPONENT})
endfunction()

# The package. Files of the component "debian" (the copyright file and the Debian change
# log) go into the .deb only; those of "licence" (LICENSE) only into a plain install.
set(CPACK_PACKAGE_NAME "ombrix")
set(CPACK_PACKAGE_VENDOR "the Ombrix developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paint a line of text in a colour ramp as HTML or BBCode")
set(CPACK_PACKAGE_DESCRIPTION
  "Ombrix gives every letter of a short line of text its own colour along a
ramp from a start colour to an end colour, or through a middle colour pinned
to one letter, and writes the markup for it: HTML for web pages or BBCode for
forums. It copies the code to the clipboard in bold, italic and underline as
chosen, and previews the result in the web browser on a background and in a
font of your choice. The interface is in Russian.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${OMBRIX_WEB_SITE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")

# One .deb for each group of components: ombrix (the window and ombrix-code), libombrix1 (the
# shared library), libombrix-dev (what building against it needs) and python3-ombrix. The
# components "<package>-debian" hold each package's copyright file and change log.
set(OMBRIX_LIBRARY_PACKAGES libombrix1 libombrix-dev python3-ombrix)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENT_UNSPECIFIED_GROUP ombrix)
set(CPACK_COMPONENT_DEBIAN_GROUP ombrix)
set(CPACK_DEBIAN_OMBRIX_PACKAGE_NAME ombrix)
foreach(package IN LISTS OMBRIX_LIBRARY_PACKAGES)
  string(TOUPPER "${package}" upper)
  list(APPEND CPACK_COMPONENTS_ALL ${package} ${package}-debian)
  set(CPACK_COMPONENT_${upper}_GROUP ${package})
  set(CPACK_COMPONENT_${upper}-DEBIAN_GROUP ${package})
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()

set(OMBRIX_DEB_RELEASE "1" CACHE STRING "Debian revision of the package (the part after the dash)")
set(OMBRIX_DEB_MAINTAINER "the Ombrix developers <${OMBRIX_AUTHOR_MAIL}>"
  CACHE STRING "Maintainer field of the .deb and its change log")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${OMBRIX_DEB_RELEASE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OMBRIX_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OMBRIX_WEB_SITE}")
# The libraries come from dpkg-shlibdeps; the rest is what the program needs at run time:
# the metrics of Liberation Sans for the fixed layout, xdg-open for the preview and Qt's
# Russian translations for its dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_OMBRIX_PACKAGE_DEPENDS "fonts-liberation, xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_OMBRIX_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")

set(ombrix_library_about "Ombrix gives every letter of a text its own colour along a ramp of colour
stops and writes the markup for it: HTML, BBCode, HTML5 spans, MiniMessage,
Minecraft's legacy codes and JSON, 24-bit ANSI, or a template of one's own.")
# The library: CPack's shlibs file, our symbols file and ldconfig's trigger (CPack's own
# ldconfig scripts are taken out again by DebLibraryScripts.cmake).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBOMBRIX1_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBOMBRIX1_DESCRIPTION "text painted in a colour gradient - shared library
${ombrix_library_about}
.
This package holds libombrix, the library behind Ombrix's C interface.")
set(control "${PROJECT_BINARY_DIR}/packaging/libombrix1")
configure_file("${PROJECT_SOURCE_DIR}/packaging/libombrix1.symbols" "${control}/symbols" COPYONLY)
file(WRITE "${control}/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBOMBRIX1_PACKAGE_CONTROL_EXTRA "${control}/symbols;${control}/triggers")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebLibraryScripts.cmake")
set(ombrix_exact "(= ${PROJECT_VERSION}-${OMBRIX_DEB_RELEASE})")
set(CPACK_DEBIAN_LIBOMBRIX-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBOMBRIX-DEV_PACKAGE_DEPENDS "libombrix1 ${ombrix_exact}, libicu-dev")
set(CPACK_DEBIAN_LIBOMBRIX-DEV_DESCRIPTION "text painted in a colour gradient - development files
${ombrix_library_about}
.
This package holds the C header ombrix.h, the pkg-config file and the CMake
package (find_package(Ombrix), the target Ombrix::ombrix).")
set(CPACK_DEBIAN_PYTHON3-OMBRIX_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON3-OMBRIX_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON3-OMBRIX_PACKAGE_DEPENDS "python3:any, python3-cffi, libombrix1 ${ombrix_exact}")
set(CPACK_DEBIAN_PYTHON3-OMBRIX_DESCRIPTION "text painted in a colour gradient - Python 3 module
${ombrix_library_about}
.
This package holds the Python 3 module ombrix, over libombrix through cffi.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake")
include(CPack)
