# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the
# compilers of the POSIX thread model, whose C++ library has std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OMBRIX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OMBRIX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OMBRIX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${OMBRIX_MINGW_PREFIX}-windres)
# The Windows libraries a build makes for itself (ICU) are installed under OMBRIX_MINGW_ROOT.
set(CMAKE_FIND_ROOT_PATH /usr/${OMBRIX_MINGW_PREFIX} ${OMBRIX_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OMBRIX_MINGW_ROOT)
# pkg-config reads the .pc files of Windows libraries only, never the host's (icu-uc.pc of
# libicu-dev would hand a Windows build Linux's ICU).
set(pkgconfig_dirs /usr/${OMBRIX_MINGW_PREFIX}/lib/pkgconfig)
if(OMBRIX_MINGW_ROOT)
  list(PREPEND pkgconfig_dirs ${OMBRIX_MINGW_ROOT}/lib/pkgconfig)
endif()
string(REPLACE ";" ":" pkgconfig_dirs "${pkgconfig_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkgconfig_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
