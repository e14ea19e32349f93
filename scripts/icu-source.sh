#!/usr/bin/env bash
# icu-source.sh [DIR]: Debian's source of ICU, the version of the installed icu-devtools,
# fetched with apt-get source into DIR (build/icu-src of the checkout by default), unpacked
# with Debian's patches, once. Prints the path of ICU's source folder (the one holding
# common/ and data/). Builds of ICU for other systems (MinGW, WebAssembly) start from it.
set -euo pipefail

checkout=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$checkout/build/icu-src}

version=$(dpkg-query -W -f='${Version}' icu-devtools 2>/dev/null) || version=
if [[ -z "$version" ]]; then
  echo "icu-source: icu-devtools is not installed; scripts/install-deps.sh installs it" >&2
  exit 1
fi
stamp=$dir/icu-$version.fetched

mkdir -p "$dir"
exec 9>"$dir/.lock"
flock 9  # two builds configuring at once fetch it once
if [[ ! -e "$stamp" ]]; then
  rm -rf "$dir"/icu-* "$dir"/icu_*
  # The tools' own version, or, once the archive has moved on, the one it has now.
  if ! (cd "$dir" && { apt-get source -qq "icu=$version" || apt-get source -qq icu; } >&2); then
    echo "icu-source: apt-get source icu failed; scripts/install-deps.sh gives apt the source lines it needs" >&2
    exit 1
  fi
  touch "$stamp"
fi
for common in "$dir"/icu-*/source/common; do
  printf '%s\n' "${common%/common}"
  exit 0
done
echo "icu-source: no ICU source in $dir" >&2
exit 1
