#!/usr/bin/env bash
# Validates the metainfo with appstreamcli and passes only without a single remark. The one
# exception: an appstreamcli older than 1.0 (Debian 12's 0.16) does not know <developer>, the
# tag that AppStream 1.0 puts in place of <developer_name>, and says so.
# Usage: metainfo.sh METAINFO
set -uo pipefail
version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
output=$(appstreamcli validate --no-net "$1" 2>&1)
status=$?
printf '%s\n' "$output"
((status == 0)) || { echo "appstreamcli failed with exit code $status" >&2; exit 1; }
if [[ $version == 0.* ]]; then
  output=$(grep -v -E '^I: [^ ]+: unknown-tag developer$' <<<"$output")
fi
if grep -Eq '^[EWIP]: |: (error|warning|hint): ' <<<"$output"; then
  echo "appstreamcli $version has remarks" >&2
  exit 1
fi
