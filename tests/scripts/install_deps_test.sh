#!/usr/bin/env bash
# scripts/install-deps.sh where it cannot install: not root and without sudo, it says so in one
# line that names the missing packages, runs no apt-get, and exits 1. Stand-ins on PATH: id (a
# user), dpkg-query (nothing installed) and apt-get (records any call); no sudo.
# Usage: install_deps_test.sh PATH_TO_INSTALL_DEPS
set -euo pipefail
script=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\ntouch "%s/apt-get-ran"\n' "$bin" >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

status=0
output=$(PATH=$bin "$BASH" "$script" 2>&1) || status=$?
said=$(grep -v "is not a release it knows" <<<"$output" || true)
failures=()
((status == 1)) || failures+=("exit status $status, not 1")
[[ $(wc -l <<<"$said") -eq 1 ]] || failures+=("more than one line: $said")
[[ $said == *"run it as root (or install sudo)"* ]] || failures+=("no word of root or sudo: $said")
[[ $said == *"g++ cmake ninja-build"* && $said == *"libicu-dev"* ]] || failures+=("the packages are not named: $said")
[[ ! -e $bin/apt-get-ran ]] || failures+=("apt-get ran")
((${#failures[@]} == 0)) || { printf 'FAIL: %s\n' "${failures[@]}" >&2; exit 1; }
echo "without root and sudo, one line names the packages: $said"
