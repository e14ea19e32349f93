#!/usr/bin/env bash
# The library's name and its exported symbols: SONAME libombrix.so.1, and exactly the
# functions that the header declares, each at version OMBRIX_1; nothing of the C++ inside.
# Usage: exports.sh LIBRARY HEADER
set -euo pipefail
library=$1 header=$2

soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
[[ $soname == libombrix.so.1 ]] || { echo "SONAME is '$soname', not libombrix.so.1" >&2; exit 1; }

# Defined dynamic symbols as name@version, the version node itself left out.
exported=$(objdump -T "$library" | awk '$2 == "g" && $4 != "*UND*" && $NF != $(NF-1) { print $NF "@" $(NF-1) }' \
  | grep -v '^OMBRIX_1@OMBRIX_1$' | sort)
declared=$(grep -v '^#' "$header" | grep -o 'OMBRIX_API [^(]*(' | sed -E 's/.*[ *]([a-z_0-9]+)\($/\1@OMBRIX_1/' | sort)
if [[ $exported != "$declared" ]]; then
  echo "exported symbols differ from the header's functions:" >&2
  diff <(echo "$declared") <(echo "$exported") >&2 || true
  exit 1
fi
echo "exports: $(echo "$exported" | wc -l) functions, SONAME $soname"
