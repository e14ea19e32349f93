#!/usr/bin/env bash
# Builds Ombrix for the web into build/web/: the npm package ombrix-<version>.tgz (npm pack)
# and the static site in build/web/site/ (index.html and its files, nothing from another
# host). Installs what it needs first (scripts/install-deps.sh --web) and builds ICU for
# WebAssembly from Debian's source (scripts/icu-wasm.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=$root/build/web

scripts/install-deps.sh --web
scripts/icu-wasm.sh
# Debian's emscripten finds acorn in Debian's Node module folder, where a Node from
# elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --preset web >/dev/null
cmake --build --preset web -j "${OMBRIX_JOBS:-$(nproc)}"

rm -f "$out"/ombrix-*.tgz
(cd "$out/wasm/package" && npm pack --silent --pack-destination "$out" >/dev/null)
rm -rf "$out/site"
cp -r "$out/wasm/site" "$out/site"
echo "$(ls "$out"/ombrix-*.tgz) and $out/site/index.html"
