#!/usr/bin/env bash
# Formats each manual page as man-db does and fails on any warning of groff or man, or on a
# title line that does not name the project's version.
# Usage: man_pages.sh VERSION PAGE...
set -uo pipefail
version=$1
shift
failed=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [[ $? -ne 0 || -n "$warnings" ]]; then
    echo "$page: ${warnings:-man failed}" >&2
    failed=1
  fi
  title=$(grep -m1 '^\.TH ' "$page")
  if [[ $title != *" $version\" "* ]]; then
    echo "$page: the title line names no version $version: $title" >&2
    failed=1
  fi
done
exit $failed
