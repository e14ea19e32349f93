#!/usr/bin/env bash
# The library's three packages: what each holds and needs, a symbols file that matches the
# library (dpkg-gensymbols, strictly), and, unpacked together, a C99 program built with
# pkg-config's flags alone and the Python module, both giving ombrix-code's bytes.
# Usage: library_debs.sh DEB_DIR EXAMPLES_DIR OMBRIX_CODE PYTHON
set -euo pipefail
dir=$1 examples=$2 program=$3 python=$4
failed=0
fail() { echo "$*" >&2; failed=1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

holds() {  # holds PACKAGE PATH...: the package's .deb holds each path
  local package=$1 deb
  shift
  deb=$(echo "$dir/${package}"_*.deb)
  [[ -f $deb ]] || { fail "no package $package in $dir"; return; }
  local files
  files=$(dpkg-deb -c "$deb" | awk '{ sub(/^\.\//, "", $6); print $6 }')
  for path in "$@" "usr/share/doc/$package/copyright" "usr/share/doc/$package/changelog.Debian.gz"; do
    grep -qxF "$path" <<<"$files" || fail "$package lacks $path"
  done
  dpkg-deb -x "$deb" "$root"
}
holds libombrix1 "usr/lib/$multiarch/libombrix.so.1"
holds libombrix-dev usr/include/ombrix.h "usr/lib/$multiarch/libombrix.so" "usr/lib/$multiarch/pkgconfig/ombrix.pc" \
  "usr/lib/$multiarch/cmake/Ombrix/OmbrixConfig.cmake" "usr/lib/$multiarch/cmake/Ombrix/OmbrixTargets.cmake" \
  usr/share/man/man3/libombrix.3.gz
holds python3-ombrix usr/lib/python3/dist-packages/ombrix/__init__.py usr/lib/python3/dist-packages/ombrix/ombrix.h
grep -q 'libombrix1 (= ' <<<"$(dpkg-deb -f "$dir"/libombrix-dev_*.deb Depends)" || fail "libombrix-dev does not need its libombrix1"
grep -q 'python3-cffi' <<<"$(dpkg-deb -f "$dir"/python3-ombrix_*.deb Depends)" || fail "python3-ombrix does not need python3-cffi"

control=$root/control
dpkg-deb -e "$dir"/libombrix1_*.deb "$control"
library=$(echo "$root/usr/lib/$multiarch"/libombrix.so.1.*)
# Newer dpkg-gensymbols reads the source's debian/control: a minimal one of its own.
mkdir -p "$root/source/debian"
printf 'Source: ombrix\n\nPackage: libombrix1\nArchitecture: any\n' >"$root/source/debian/control"
(cd "$root/source" &&
  dpkg-gensymbols -v"$(dpkg-deb -f "$dir"/libombrix1_*.deb Version)" -plibombrix1 -e"$library" -I"$control/symbols" \
    -O"$root/symbols.out" -c4 >&2) || fail "the symbols file does not match the library"

export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$root/usr/lib/$multiarch/pkgconfig:/usr/lib/$multiarch/pkgconfig:/usr/share/pkgconfig
read -ra flags < <(pkg-config --cflags --libs ombrix)
cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$examples/gradient.c" "${flags[@]}" -o "$root/gradient"
text='Пакет, package 👍🏽'
expected=$("$program" --format span --bold --stops FF0000,0000FF "$text")
[[ $(LD_LIBRARY_PATH=$root/usr/lib/$multiarch "$root/gradient" "$text") == "$expected" ]] \
  || fail "the example built from the packages differs from ombrix-code"
python_result=$(PYTHONPATH=$root/usr/lib/python3/dist-packages "$python" -c \
  'import sys, ombrix; print(ombrix.gradient(sys.argv[1], format="span", bold=True, stops=["FF0000", "0000FF"]))' "$text")
[[ $python_result == "$expected" ]] || fail "the packaged Python module differs from ombrix-code"

[[ $failed -eq 0 ]] && echo "libombrix1, libombrix-dev and python3-ombrix hold, need and give what they should"
exit $failed
