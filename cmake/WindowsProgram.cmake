# ombrix-code.exe for 64-bit Windows, cross-built from this build with Debian's MinGW-w64:
# first ICU's common library from Debian's ICU source (cmake/icu-common), then this project
# itself for Windows, ombrix-code alone, and its zip. Sets OMBRIX_WINDOWS_EXE to the
# program and OMBRIX_WINDOWS_ZIP to the zip, or OMBRIX_WINDOWS_MISSING to the reason why
# there is none (the Wine tests report it).
option(OMBRIX_BUILD_WINDOWS_PROGRAM "Cross-build ombrix-code.exe for Windows (MinGW-w64, ICU from Debian's source)" ON)

set(OMBRIX_WINDOWS_MISSING "")
if(NOT OMBRIX_BUILD_WINDOWS_PROGRAM)
  set(OMBRIX_WINDOWS_MISSING "OMBRIX_BUILD_WINDOWS_PROGRAM is off")
  return()
endif()

find_program(OMBRIX_MINGW_POSIX_CXX x86_64-w64-mingw32-g++-posix)
find_program(OMBRIX_ICUPKG icupkg)
find_program(OMBRIX_GENCCODE genccode)
if(NOT OMBRIX_MINGW_POSIX_CXX OR NOT OMBRIX_ICUPKG OR NOT OMBRIX_GENCCODE)
  set(OMBRIX_WINDOWS_MISSING "x86_64-w64-mingw32-g++-posix, icupkg or genccode not found; scripts/install-deps.sh installs them")
  return()
endif()

# ICU's source is fetched once per checkout, into build/icu-src, where every build shares it.
execute_process(COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/icu-source.sh"
  OUTPUT_VARIABLE icu_source OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE icu_error RESULT_VARIABLE icu_result)
if(NOT icu_result EQUAL 0)
  string(STRIP "${icu_error}" icu_error)
  set(OMBRIX_WINDOWS_MISSING "ICU's source could not be fetched: ${icu_error}")
  message(WARNING "No ombrix-code.exe: ${OMBRIX_WINDOWS_MISSING}")
  return()
endif()

include(ExternalProject)
# The Windows builds run a Ninja of their own, which does not share the outer build's jobs.
include(ProcessorCount)
ProcessorCount(processors)
set(OMBRIX_WINDOWS_JOBS "${processors}" CACHE STRING "Parallel jobs of the Windows builds (ICU, ombrix-code.exe)")
set(windows_dir "${CMAKE_BINARY_DIR}/windows")
set(windows_root "${windows_dir}/root")
set(toolchain "${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake")

# ICU at -O2, as its own build has it (GCC's -O3 warns falsely in ICU's resource swapper).
ExternalProject_Add(icu_windows
  SOURCE_DIR "${PROJECT_SOURCE_DIR}/cmake/icu-common"
  BINARY_DIR "${windows_dir}/icu"
  INSTALL_DIR "${windows_root}"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${toolchain}"
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
    "-DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>"
    "-DICU_SOURCE_DIR=${icu_source}"
    "-DOMBRIX_SCRIPTS_DIR=${PROJECT_SOURCE_DIR}/scripts"
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${OMBRIX_WINDOWS_JOBS}
  BUILD_BYPRODUCTS "${windows_root}/lib/libicuuc.a")

set(windows_build "${windows_dir}/ombrix")
set(OMBRIX_WINDOWS_EXE "${windows_build}/ombrix-code.exe")
set(OMBRIX_WINDOWS_ZIP "${windows_build}/ombrix-code-${PROJECT_VERSION}-win64.zip")
ExternalProject_Add(ombrix_code_windows
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${windows_build}"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${toolchain}"
    "-DOMBRIX_MINGW_ROOT=${windows_root}"
    -DCMAKE_BUILD_TYPE=Release
    -DOMBRIX_BUILD_GUI=OFF
    -DBUILD_TESTING=OFF
    "-DOMBRIX_ICU_LICENCE=${icu_source}/../LICENSE"
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ombrix-code --parallel ${OMBRIX_WINDOWS_JOBS}
  COMMAND ${CMAKE_COMMAND} -E chdir <BINARY_DIR> cpack -G ZIP
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS icu_windows
  BUILD_BYPRODUCTS "${OMBRIX_WINDOWS_EXE}" "${OMBRIX_WINDOWS_ZIP}")
