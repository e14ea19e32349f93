#!/usr/bin/env bash
# Makes the .deb from the built tree into a folder of its own, so the test does not
# depend on anyone having run cpack first.
# Usage: build_deb.sh CPACK_CONFIG OUT_DIR
set -euo pipefail
config=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one .deb in $out" >&2; ls "$out" >&2; exit 1; }
echo "built ${debs[0]##*/}"
