#!/usr/bin/env bash
# Runs a validator and passes only when it succeeds without a single remark: errors,
# warnings, infos, pedantic notes and hints all fail, since the validators themselves
# exit 0 on everything short of an error.
# Usage: quiet_pass.sh VALIDATOR [ARGS...]
set -uo pipefail
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [[ $status -ne 0 ]]; then
  echo "$1 failed with exit code $status" >&2
  exit 1
fi
if grep -Eq '^[EWIP]: |: (error|warning|hint): ' <<<"$output"; then
  echo "$1 has remarks" >&2
  exit 1
fi
