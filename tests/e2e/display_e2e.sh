#!/usr/bin/env bash
# Start-up on a display that cannot be had says so in one line and exits with 1, never an
# abort; a Wayland session puts the windows on XWayland (xcb), where they can be placed.
# Usage: display_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run: DISPLAY is a working X display)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
open_session
work=$E2E_WORK
x_display=$DISPLAY

# Runs the program with the environment changes given, expects status 1 and exactly one
# line on stderr that matches the pattern.
expect_one_line() {
  local pattern=$1
  shift
  local status=0
  (cd "$work" && env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" "$program") \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  [[ $status -eq 1 ]] || fail "$*: status $status, stderr: $(cat "$work/err")"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$*: not one line: $(cat "$work/err")"
  grep -Eq "$pattern" "$work/err" || fail "$*: '$(cat "$work/err")' does not match '$pattern'"
  [[ ! -s "$work/out" ]] || fail "$*: wrote to stdout: $(cat "$work/out")"
  echo "ok: $* -> $(cat "$work/err")"
}

stale=":$((100 + RANDOM % 800))"
while [[ -e "/tmp/.X11-unix/X${stale#:}" ]]; do stale=":$((100 + RANDOM % 800))"; done
expect_one_line "^$program: cannot open a window: .*$stale.*DISPLAY $stale" DISPLAY="$stale"
expect_one_line "^$program: cannot open a window: .*wayland.*WAYLAND_DISPLAY wayland-ombrix-none" \
  -u DISPLAY WAYLAND_DISPLAY=wayland-ombrix-none
expect_one_line "^$program: cannot open a window: .*ombrix-no-such-platform" QT_QPA_PLATFORM=ombrix-no-such-platform
expect_one_line "^$program: no display found \(neither DISPLAY nor WAYLAND_DISPLAY is set\); .*xvfb-run -a $program\$" \
  -u DISPLAY

# A Wayland session (no compositor here): the main window comes up on the X display, as
# the xcb platform chosen for such a session puts it.
env -u QT_QPA_PLATFORM DISPLAY="$x_display" WAYLAND_DISPLAY=wayland-ombrix-none XDG_SESSION_TYPE=wayland \
  "$program" >"$E2E_LOG" 2>&1 &
E2E_PID=$!
wait_until window_named 'Омбрикс' || fail "no main window on a Wayland session"
end_by_sigterm "$E2E_PID" || fail "status $E2E_STATUS on SIGTERM"
E2E_PID=
echo "ok: a Wayland session runs on xcb"
