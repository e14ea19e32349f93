#!/usr/bin/env bash
# ICU's common library for WebAssembly, from Debian's ICU source package (apt-get source),
# with its data cut to what grapheme breaking needs and compiled in as C, so the .wasm loads
# no data file. Leaves in PREFIX (default build/web/icu/prefix): include/unicode/*.h,
# lib/libicuuc.a (code and data) and lib/pkgconfig/icu-uc.pc for the web build's pkg-config.
# Does nothing when PREFIX already holds the library. Needs em++, emar, icupkg, genccode.
# Usage: scripts/icu-wasm.sh [PREFIX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/web/icu
prefix=${1:-$work/prefix}
jobs=${OMBRIX_JOBS:-$(nproc)}

[[ -f $prefix/lib/libicuuc.a && -f $prefix/lib/pkgconfig/icu-uc.pc ]] && exit 0

# apt-get source needs apt's deb-src lines: those of the archives apt already reads.
enable_deb_src() {
  local list=/etc/apt/sources.list.d/ombrix-deb-src file sudo=()
  if grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -qsiE '^Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources; then
    return 0
  fi
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  local stanzas lines
  stanzas=$(for file in /etc/apt/sources.list.d/*.sources; do
    [[ -e $file ]] || continue
    awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
      sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
  done)
  lines=$(sed -nE 's/^[[:space:]]*deb([[:space:]].*)$/deb-src\1/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true)
  [[ -n $stanzas || -n $lines ]] || { echo "icu-wasm: apt reads no archive to take source lines from" >&2; exit 1; }
  [[ -z $stanzas ]] || printf '%s\n' "$stanzas" | "${sudo[@]}" tee "$list.sources" >/dev/null
  [[ -z $lines ]] || printf '%s\n' "$lines" | "${sudo[@]}" tee "$list.list" >/dev/null
  "${sudo[@]}" apt-get update
}

# The source tree, unpacked with Debian's patches; apt checks the files against the archive's
# signed index.
fetch_source() {
  local src=$work/src
  [[ -d $src/source/common ]] && return 0
  enable_deb_src
  mkdir -p "$work/apt"
  (cd "$work/apt" && apt-get source --download-only icu >/dev/null)
  rm -rf "$src"
  dpkg-source -x "$(find "$work/apt" -name 'icu_*.dsc' | head -n 1)" "$src" >/dev/null
}

# The source's data package cut to the break rules of the root locale, as C.
data_source() {
  local dat name data=$work/data
  dat=$(find "$work/src/source/data/in" -name 'icudt*l.dat' | head -n 1)
  name=$(basename "$dat" .dat)
  rm -rf "$data" && mkdir -p "$data/items"
  printf '%s\n' brkitr/res_index.res brkitr/root.res brkitr/char.brk >"$data/items.txt"
  icupkg -x "$data/items.txt" -d "$data/items" "$dat"
  # The rules of the other breakers, which root.res names too, are left out on purpose.
  icupkg --ignore-deps -a "$data/items.txt" -s "$data/items" new "$data/$name.dat" 2> >(grep -v "depends on missing item" >&2)
  genccode -d "$data" "$data/$name.dat" >/dev/null
  echo "$data/${name}_dat.c"
}

compile() {
  local objects=$work/objects common=$work/src/source/common data_c
  rm -rf "$objects" && mkdir -p "$objects"
  # The core throws, so ICU is built with the same exception model it links with, and like
  # the core with WebAssembly SIMD and link-time optimisation; for size, since the break
  # iterator's speed hardly changes with -O3 and the module must stay small.
  local flags=(-Os -fwasm-exceptions -msimd128 -flto -std=c++17 -DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION
    -DUCONFIG_NO_LEGACY_CONVERSION=1 -DU_CHARSET_IS_UTF8=1 -I"$common" -w)
  export objects
  # shellcheck disable=SC2016 # the inner shell expands them, once for each file
  printf '%s\n' "$common"/*.cpp |
    xargs -P "$jobs" -I{} sh -c 'f=$1; shift; em++ "$@" -c "$f" -o "$objects/$(basename "$f" .cpp).o"' sh {} "${flags[@]}"
  data_c=$(data_source)
  # genccode names the data after its file (icudt72l_dat); ICU looks for it without the
  # endianness letter (icudt72_dat).
  local symbol
  symbol=$(basename "$data_c" .c)
  emcc -O3 -I"$common" -D"$symbol=${symbol/l_dat/_dat}" -c "$data_c" -o "$objects/icudata.o"
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  rm -f "$prefix/lib/libicuuc.a"
  emar rcs "$prefix/lib/libicuuc.a" "$objects"/*.o
  rm -rf "$prefix/include/unicode"
  cp -r "$common/unicode" "$prefix/include/unicode"
}

write_pc() {
  cat >"$prefix/lib/pkgconfig/icu-uc.pc" <<EOF
prefix=$prefix
Name: icu-uc
Description: ICU's common library for WebAssembly, with the break rules' data built in
Version: $(sed -nE 's/^#define U_ICU_VERSION "([^"]+)".*/\1/p' "$prefix/include/unicode/uvernum.h")
Cflags: -I\${prefix}/include -DU_STATIC_IMPLEMENTATION
Libs: \${prefix}/lib/libicuuc.a
EOF
}

fetch_source
compile
write_pc
