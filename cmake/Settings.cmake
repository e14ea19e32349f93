# One place to read how the project compiles: every target links ombrix_settings.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_library(ombrix_settings INTERFACE)
target_compile_features(ombrix_settings INTERFACE cxx_std_20)
set_target_properties(ombrix_settings PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(ombrix_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Wshadow)
  if(EMSCRIPTEN)
    # The core throws only when memory runs out; WebAssembly's own exceptions cost nothing
    # where nothing is thrown. WebAssembly keeps its stack and code apart from memory: no
    # canaries, no relro. SIMD and link-time optimisation take a sixth off the module's call.
    target_compile_options(ombrix_settings INTERFACE -fwasm-exceptions -msimd128 -flto)
    target_link_options(ombrix_settings INTERFACE -flto)
  else()
    # The hardening a distribution's own builds carry; fortified functions need optimisation.
    target_compile_options(ombrix_settings INTERFACE
      -fstack-protector-strong $<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2>)
  endif()
  if(WIN32)
    # MinGW-w64 keeps the stack guard and the fortified functions in libssp.
    target_link_libraries(ombrix_settings INTERFACE ssp)
  elseif(NOT APPLE AND NOT EMSCRIPTEN)
    target_link_options(ombrix_settings INTERFACE -Wl,-z,relro,-z,now)
  endif()
endif()
# The version that ombrix-code, the C interface and the About window tell: the project's, here
# once for every target.
target_compile_definitions(ombrix_settings INTERFACE "OMBRIX_VERSION=\"${PROJECT_VERSION}\"")
target_compile_definitions(ombrix_settings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_UP_TO=0x060400)
