#!/usr/bin/env bash
# Makes the .debs from the built tree into a folder of its own, so the tests do not
# depend on anyone having run cpack first: ombrix, libombrix1, libombrix-dev, python3-ombrix.
# Usage: build_deb.sh CPACK_CONFIG OUT_DIR
set -euo pipefail
config=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
for package in ombrix libombrix1 libombrix-dev python3-ombrix; do
  debs=("$out/${package}"_*.deb)
  [[ -f ${debs[0]} ]] || { echo "expected $package's .deb in $out" >&2; ls "$out" >&2; exit 1; }
  echo "built ${debs[0]##*/}"
done
