#!/usr/bin/env bash
# Makes the tests' Wine prefix afresh: a real registry with Wine's own associations. When Wine
# cannot start, the reason is left beside the prefix for the tests to report as their skip.
set -uo pipefail
source "$(dirname "$0")/wine_env.sh"

rm -rf "$WINEPREFIX" "$WINE_FAILURE"
if ! log=$("$WINE" wineboot -i 2>&1) || ! "$WINE" cmd /c exit >/dev/null 2>&1; then
  printf 'wineboot -i failed:\n%s\n' "$log" >"$WINE_FAILURE"
  cat "$WINE_FAILURE" >&2
fi
"$WINESERVER" -k  # ends what wineboot started; the registry is written out as it ends
exit 0
