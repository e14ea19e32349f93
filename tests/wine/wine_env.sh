# shellcheck shell=bash
# Shared by the Wine tests: Wine quiet, without a display (nothing may open a window) and
# without the .NET runtime (nothing here needs it, and asking for it slows the start).
# WINE, WINESERVER and WINEPREFIX come from ctest.
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree="
export DISPLAY='' WAYLAND_DISPLAY=''
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}"

# Where the reason lies when Wine cannot start on this machine.
export WINE_FAILURE="$WINEPREFIX.failed"
