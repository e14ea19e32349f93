#!/usr/bin/env bash
# icu-data.sh ICU_SOURCE OUT_DIR: ICU's data cut to what grapheme breaking needs (the break
# rules of characters and the bundles that lead to them, about 15 KB), taken from the data
# package of ICU's source (icu-source.sh) with the host's icupkg. Writes OUT_DIR/icudtNNl.dat
# and OUT_DIR/icudtNN_dat.c, the same bytes as C (the host's genccode) holding the symbol
# icudtNN_dat that ICU's common library looks for, so that a program links its data in.
set -euo pipefail

source_dir=${1:?ICU source folder}
out=${2:?output folder}
items=(brkitr/res_index.res brkitr/root.res brkitr/char.brk)

major=$(sed -n 's/^#define U_ICU_VERSION_MAJOR_NUM \([0-9]*\)$/\1/p' "$source_dir/common/unicode/uvernum.h")
[[ -n "$major" ]] || { echo "icu-data: no ICU version in $source_dir/common/unicode/uvernum.h" >&2; exit 1; }
name=icudt${major}l
work=$out/$name.items
rm -rf "$work"
mkdir -p "$work"
printf '%s\n' "${items[@]}" >"$work/list.txt"

icupkg -d "$work" -x "$work/list.txt" "$source_dir/data/in/$name.dat"
# The root bundle names the rules of words, lines and sentences too; they are left out on
# purpose, and nothing asks for them.
icupkg -tl --ignore-deps -s "$work" -a "$work/list.txt" new "$out/$name.dat" 2> >(grep -v 'depends on missing item' >&2)
# genccode names the symbol after the file; the bytes inside keep their own name, icudtNNl.
cp "$out/$name.dat" "$work/icudt$major.dat"
genccode --quiet -d "$out" "$work/icudt$major.dat"
rm -rf "$work"
