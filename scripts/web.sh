#!/usr/bin/env bash
# Builds Ombrix for the web into build/web/: the npm package ombrix-<version>.tgz (npm pack)
# and the static site in build/web/site/ (index.html and its files, nothing from another
# host). Installs what it needs first (scripts/install-deps.sh --web) and builds ICU's common
# library for WebAssembly from Debian's source, with the build description and the data cut
# that the Windows program's ICU has too (cmake/icu-common, scripts/icu-data.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=$root/build/web

jobs=${OMBRIX_JOBS:-$(nproc)}
emscripten=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# ICU as the module links it: with the core's exception model, WebAssembly SIMD and link-time
# optimisation, but for size (-Os), since the break iterator's speed hardly changes with -O3
# and the module must stay small; no legacy converters, UTF-8 its only charset. Installed
# where the web preset's pkg-config looks.
build_icu() {
  local source flags="-fwasm-exceptions -msimd128 -flto -DUCONFIG_NO_LEGACY_CONVERSION=1 -DU_CHARSET_IS_UTF8=1"
  source=$(scripts/icu-source.sh)
  cmake -S cmake/icu-common -B "$out/icu/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$emscripten" \
    -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
    -DICU_SOURCE_DIR="$source" -DOMBRIX_SCRIPTS_DIR="$root/scripts" \
    -DCMAKE_INSTALL_PREFIX="$out/icu/prefix" >/dev/null
  cmake --build "$out/icu/build" -j "$jobs"
  cmake --install "$out/icu/build" >/dev/null
}

scripts/install-deps.sh --web
# Debian's emscripten finds acorn in Debian's Node module folder, where a Node from
# elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build_icu
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

rm -f "$out"/ombrix-*.tgz
(cd "$out/wasm/package" && npm pack --silent --pack-destination "$out" >/dev/null)
rm -rf "$out/site"
cp -r "$out/wasm/site" "$out/site"
echo "$(ls "$out"/ombrix-*.tgz) and $out/site/index.html"
