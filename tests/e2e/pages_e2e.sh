#!/usr/bin/env bash
# The preview's pages when things go wrong: a page that does not fit on a full disk is
# reported, removed and never handed to the browser, while the program goes on; the pages of
# a killed run are removed by the next start.
# Usage: pages_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run; the full disk needs root for a
# tmpfs of 64 KiB, and is skipped without it)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
open_session
home=$E2E_WORK
use_recording_browser "$home"

# start_again: the program once more, under the window manager that start_ombrix started.
start_again() {
  "$program" >>"$E2E_LOG" 2>&1 &
  E2E_PID=$!
  E2E_MAIN=$(find_window 'Омбрикс')
  wait_for "the main window to be framed" framed "$E2E_MAIN"
}
no_window_named() { ! window_named "$1"; }
run_folders() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'ombrix-*' | sort; }
pages_in() { find "$1" -name 'Omb*.htm' | sort; }

# A killed run leaves its folder; the next start removes it, and only it.
start_ombrix "$program"
show_preview_of 'Ab'
press_view
wait_for "the browser to be given the page" test -s "$home/opened"
killed=$(run_folders)
[[ -n "$killed" && -n "$(pages_in "$killed")" ]] || fail "no page folder in $TMPDIR: $(ls -A "$TMPDIR")"
kill -KILL "$E2E_PID"
wait "$E2E_PID" || true
mkdir "$TMPDIR/ombrix-0000CAFE"  # no lock in it: not a run folder of ours, so it stays
[[ -d "$killed" ]] || fail "the killed run's folder went with it"
start_again
wait_for "the killed run's folder to be removed" test ! -e "$killed"
[[ -d "$TMPDIR/ombrix-0000CAFE" ]] || fail "a folder without a lock was removed"
rmdir "$TMPDIR/ombrix-0000CAFE"
echo "the next start removed the pages of the killed run"
end_by_sigterm "$E2E_PID" || fail "the program ended with status $E2E_STATUS on SIGTERM"
E2E_PID=

# A full disk: a 64 KiB folder takes one page of 1,400 letters (about 42 KB) but not two.
if [[ $(id -u) -ne 0 ]] || ! mount -t tmpfs -o size=64k,mode=700 tmpfs "$TMPDIR" 2>/dev/null; then
  echo "the full-disk half needs root for a small tmpfs: skipped"
  exit 0
fi
trap 'kill ${E2E_PID:+"$E2E_PID"} ${E2E_WM_PID:+"$E2E_WM_PID"} 2>/dev/null || true; umount "$TMPDIR"; rm -rf "$E2E_WORK"' EXIT
: >"$home/opened"
start_again
text=$(printf 'Ab%.0s' {1..700})
click "$E2E_MAIN" $((6 + 108)) $((29 + 16 + 10))  # the text box
printf '%s' "$text" | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+a ctrl+v ctrl+h
click "$E2E_MAIN" $((172 + 12)) $((2 + 11))  # btnPreview
E2E_PREVIEW=$(find_window 'Просмотр омбрикса')
wait_for "the preview window to be framed" framed "$E2E_PREVIEW"
press_view
wait_for "the browser to be given the first page" test -s "$home/opened"
first=$(head -n 1 "$home/opened")
press_view
box=$(find_window 'Ombrix')
wait_for "the error box to be framed" framed "$box"
[[ $(wc -l <"$home/opened") -eq 1 ]] || fail "a page that did not fit was handed to the browser: $(cat "$home/opened")"
[[ "$(pages_in "$TMPDIR")" == "$first" ]] || fail "the folder holds $(pages_in "$TMPDIR"), not the first page alone"
[[ $(stat -c %s "$first") -gt 40000 ]] || fail "the first page was cut to $(stat -c %s "$first") bytes"
echo "the page that did not fit was reported and removed; the first page is whole"
wait_for "the error box to take the focus" active "$box"
xdotool key --clearmodifiers Return
wait_for "the error box to close" no_window_named 'Ombrix'
end_by_sigterm "$E2E_PID" || fail "the program ended with status $E2E_STATUS on SIGTERM"
E2E_PID=
[[ -z "$(run_folders)" ]] || fail "the page folder is still there after the program ended: $(run_folders)"
echo "the program went on and removed its pages when it ended"
