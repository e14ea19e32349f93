#!/usr/bin/env bash
# Formats each manual page as man-db does and fails on any warning of groff or man (every page
# in UTF-8, and the English ones also in the POSIX locale, an ASCII terminal, where man shows
# them to a user without a locale), or on a title line that does not name the project's version.
# Usage: man_pages.sh VERSION PAGE...
set -uo pipefail
version=$1
shift
failed=0
for page in "$@"; do
  commands=("LC_ALL=C.UTF-8 man -E UTF-8 -Tutf8")
  [[ $page == */ru/* ]] || commands+=("LC_ALL=C man")
  for command in "${commands[@]}"; do
    read -r -a words <<<"$command"
    warnings=$(env MANWIDTH=80 "${words[@]}" --warnings -l "$page" 2>&1 >/dev/null)
    if [[ $? -ne 0 || -n "$warnings" ]]; then
      echo "$page (${words[0]}): ${warnings:-man failed}" >&2
      failed=1
    fi
  done
  title=$(grep -m1 '^\.TH ' "$page")
  if [[ $title != *" $version\" "* ]]; then
    echo "$page: the title line names no version $version: $title" >&2
    failed=1
  fi
done
exit $failed
