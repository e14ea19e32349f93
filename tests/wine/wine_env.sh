# shellcheck shell=bash
# Shared by the Wine tests: Wine quiet, without a display (nothing may open a window) and
# without the .NET runtime (nothing here needs it, and asking for it slows the start).
# WINE, WINESERVER and WINEPREFIX come from ctest.
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree="
export DISPLAY='' WAYLAND_DISPLAY=''
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}"

# Where the reason lies when Wine cannot start on this machine.
export WINE_FAILURE="$WINEPREFIX.failed"

# skip_unless_wine_started: ends the test as skipped (77), with the reason, when Wine could not
# start on this machine; in CI that is a failure.
skip_unless_wine_started() {
  [[ -e "$WINE_FAILURE" ]] || return 0
  [[ -n "${CI:-}" ]] && { cat "$WINE_FAILURE" >&2; echo "FAIL: Wine must start in CI" >&2; exit 1; }
  echo "skipped: Wine cannot start here:"
  cat "$WINE_FAILURE"
  exit 77
}
