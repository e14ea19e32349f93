#!/usr/bin/env bash
# With a snap browser as the default, the pages go where the snap can read them: the
# browser is registered through a desktop file in snapd's folder (found through
# XDG_DATA_DIRS, as snapd adds it), the page lands in ~/snap/<snap>/common/ombrix-preview/,
# the browser is handed that path, and page and folder are gone when the program ends.
# The home's name is outside Windows-1251: the path must reach the browser whole.
# Usage: snap_browser_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
open_session
root=$E2E_WORK

snapd="$root/var/lib/snapd/desktop"
mkdir -p "$root"/{data/applications,config,system,home-Ümlaut-日本,tmp} "$snapd/applications"
mkdir -m 700 "$root/runtime"
make_recording_browser "$root"
# snapd's own entries start "env BAMF_DESKTOP_FILE_HINT=... /snap/bin/firefox %u".
printf '[Desktop Entry]\nType=Application\nName=Firefox\nExec=env BAMF_DESKTOP_FILE_HINT=%s %s %%u\nMimeType=text/html;\n' \
  "$snapd/applications/firefox_firefox.desktop" "$root/bin/record-browser" >"$snapd/applications/firefox_firefox.desktop"
printf '[Default Applications]\ntext/html=firefox_firefox.desktop\n' >"$root/config/mimeapps.list"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
export HOME="$root/home-Ümlaut-日本" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
  XDG_DATA_DIRS="$root/system:$snapd" XDG_CONFIG_DIRS="$root/system" TMPDIR="$root/tmp" \
  XDG_RUNTIME_DIR="$root/runtime"

start_ombrix "$program"
show_preview_of 'Ab'
folder="$HOME/snap/firefox/common/ombrix-preview"
press_view
wait_for "the browser to be started" test -s "$root/opened"

page=$(head -n 1 "$root/opened")
[[ "$page" =~ ^$folder/ombrix-[0-9A-F]{8}/Omb[0-9A-F]+\.htm$ ]] || fail "the browser was given '$page', not a page in $folder"
[[ -f "$page" ]] || fail "no page at $page"
[[ $(stat -c %a "$folder") == 700 && $(stat -c %a "$page") == 600 ]] ||
  fail "modes: folder $(stat -c %a "$folder"), page $(stat -c %a "$page")"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "something was written to the temporary folder: $(ls -A "$TMPDIR")"
echo "the snap browser got the page $page"

end_by_sigterm "$E2E_PID" || fail "the program ended with status $E2E_STATUS on SIGTERM"
E2E_PID=
[[ ! -e "$page" && ! -e "$folder" ]] || fail "the page or its folder is still there after the program ended"
echo "page and folder are gone after the program ended"
