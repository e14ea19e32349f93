#!/usr/bin/env bash
# The C99 example as a user builds it: libombrix installed into a prefix of its own, the
# example compiled with pkg-config's flags alone, and again through find_package(Ombrix);
# each run gives ombrix-code's bytes, and a refused text its message and exit code.
# The Python module installed beside it finds that very library.
# Usage: example_test.sh BUILD_DIR EXAMPLES_DIR OMBRIX_CODE PYTHON
set -euo pipefail
build=$1 examples=$2 program=$3 python=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
for component in libombrix1 libombrix-dev python3-ombrix; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name ombrix.pc)")
libdir=$(pkg-config --variable=libdir ombrix)

read -ra cflags < <(pkg-config --cflags ombrix)
read -ra libs < <(pkg-config --libs ombrix)
cc -std=c99 -Wall -Wextra -Wpedantic -Werror "${cflags[@]}" "$examples/gradient.c" "${libs[@]}" -o "$work/gradient"
cmake -S "$examples" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" >/dev/null
cmake --build "$work/cmake" >/dev/null

failed=0
for example in "$work/gradient" "$work/cmake/gradient"; do
  for text in 'Hello, world' $'Привет,\nмир 👍🏽' 'a < b & "c"'; do
    expected=$("$program" --format span --bold --stops FF0000,0000FF "$text" | od -An -tx1)
    actual=$(LD_LIBRARY_PATH=$libdir "$example" "$text" | od -An -tx1)
    [[ $actual == "$expected" ]] || { echo "${example#"$work"/} differs from ombrix-code for '$text'" >&2; failed=1; }
  done
  status=0
  message=$(LD_LIBRARY_PATH=$libdir "$example" $'a\tb' 2>&1 >/dev/null) || status=$?
  expected=$("$program" --format span --bold --stops FF0000,0000FF $'a\tb' 2>&1 >/dev/null || true)
  [[ $status -eq 2 && ${message#gradient: } == "${expected#ombrix-code: }" ]] \
    || { echo "${example#"$work"/} refused with '$message' ($status), ombrix-code with '$expected'" >&2; failed=1; }
done

module=$(find "$prefix" -name __init__.py -path '*/ombrix/*')
if "$python" -c 'import cffi' 2>/dev/null; then
  found=$(PYTHONPATH=$(dirname "$(dirname "$module")") "$python" -c 'import ombrix._library as l; print(l.LIBRARY)')
  [[ $found == "$libdir"/libombrix.so.1 ]] || { echo "the installed module loads '$found'" >&2; failed=1; }
fi
[[ $failed -eq 0 ]] && echo "the example built with pkg-config and with CMake gives ombrix-code's bytes"
exit $failed
