#!/usr/bin/env bash
# With a snap browser as the default, the pages go where the snap can read them: the
# browser is registered through a desktop file in snapd's folder (found through
# XDG_DATA_DIRS, as snapd adds it), the page lands in ~/snap/<snap>/common/ombrix-preview/,
# the browser is handed that path, and page and folder are gone when the program ends.
# The home's name is outside Windows-1251: the path must reach the browser whole.
# Usage: snap_browser_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
program=$1
root=$(mktemp -d)
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid"; rm -rf "$root"' EXIT
fail() { echo "$*" >&2; cat "$root/log" >&2; exit 1; }

snapd="$root/var/lib/snapd/desktop"
mkdir -p "$root"/{bin,data/applications,config,system,home-Ümlaut-日本,tmp} "$snapd/applications"
mkdir -m 700 "$root/runtime"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$root" >"$root/bin/record-browser"
chmod +x "$root/bin/record-browser"
# snapd's own entries start "env BAMF_DESKTOP_FILE_HINT=... /snap/bin/firefox %u".
printf '[Desktop Entry]\nType=Application\nName=Firefox\nExec=env BAMF_DESKTOP_FILE_HINT=%s %s %%u\nMimeType=text/html;\n' \
  "$snapd/applications/firefox_firefox.desktop" "$root/bin/record-browser" >"$snapd/applications/firefox_firefox.desktop"
printf '[Default Applications]\ntext/html=firefox_firefox.desktop\n' >"$root/config/mimeapps.list"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
export HOME="$root/home-Ümlaut-日本" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
  XDG_DATA_DIRS="$root/system:$snapd" XDG_CONFIG_DIRS="$root/system" TMPDIR="$root/tmp" \
  XDG_RUNTIME_DIR="$root/runtime"

"$program" >"$root/log" 2>&1 &
pid=$!
main=$(xdotool search --sync --onlyvisible --name '^Омбрикс$' | head -n 1)

# Acts on the main window and waits for what a user would see, not for a time.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
wait_for() {
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  fail "gave up waiting for: $1"
}
click "$main" $((6 + 108)) $((29 + 16 + 10))       # the text box
xdotool type --delay 50 'Ab'
xdotool key ctrl+h
click "$main" $((172 + 12)) $((2 + 11))            # btnPreview
preview=$(xdotool search --sync --onlyvisible --name '^Просмотр омбрикса$' | head -n 1)
folder="$HOME/snap/firefox/common/ombrix-preview"
# The view button is enabled once the code is there; press until a page is handed over.
wait_for 'click "$preview" $((128 + 45)) $((144 + 12)); sleep 0.2; [[ -s "$root/opened" ]]'

page=$(head -n 1 "$root/opened")
[[ "$page" =~ ^$folder/Omb[0-9A-F]+\.htm$ ]] || fail "the browser was given '$page', not a page in $folder"
[[ -f "$page" ]] || fail "no page at $page"
[[ $(stat -c %a "$folder") == 700 && $(stat -c %a "$page") == 600 ]] ||
  fail "modes: folder $(stat -c %a "$folder"), page $(stat -c %a "$page")"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "something was written to the temporary folder: $(ls -A "$TMPDIR")"
echo "the snap browser got the page $page"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "the program ended with status $status on SIGTERM"
[[ ! -e "$page" && ! -e "$folder" ]] || fail "the page or its folder is still there after the program ended"
echo "page and folder are gone after the program ended"
