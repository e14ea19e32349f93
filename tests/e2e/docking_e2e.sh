#!/usr/bin/env bash
# Where the windows land under a real window manager, outer rectangles (frames included):
# the main window at its start place, the About window at its own, and the preview window
# docked at the main window's right edge on its first showing, from a fresh start each time,
# on a later showing, after the main window is moved, and after it is moved away itself.
# Usage: docking_e2e.sh PATH_TO_OMBRIX [STARTS]   (run under xvfb-run)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
starts=${2:-20}
open_session

moved_from_start() { ! outer_at "$main" 244 115; }
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

start_program() {
  "$program" >"$E2E_LOG" 2>&1 &
  E2E_PID=$!
  main=$(find_window 'Омбрикс')
  wait_for "the main window to be framed" framed "$main"
  wait_for "the main window's outer corner at 244,115" outer_at "$main" 244 115
}

stop_program() {
  end_by_sigterm "$E2E_PID" || fail "the program ended with status $E2E_STATUS on SIGTERM"
  E2E_PID=
  wait_for "the windows to go" gone 'Омбрикс'
}

# preview_docked: the preview window's outer corner touches the main window's outer right edge.
preview_docked() {
  local main_x main_y main_width
  read -r main_x main_y main_width _ <<<"$(outer_rect "$main")"
  outer_at "$preview" $((main_x + main_width)) "$main_y"
}

# Shows the preview window with btnPreview and waits until it is framed and docked.
show_preview() {
  click "$main" $((172 + 12)) $((2 + 11))
  preview=$(find_window 'Просмотр омбрикса')
  wait_for "the preview window to be framed" framed "$preview"
  wait_until preview_docked ||
    fail "the preview window stands at $(outer_rect "$preview"), the main window at $(outer_rect "$main")"
}

hide_preview() {
  click "$main" $((172 + 12)) $((2 + 11))
  wait_for "the preview window to be hidden" gone 'Просмотр омбрикса'
}

start_window_manager

for start in $(seq "$starts"); do
  start_program
  show_preview
  echo "start $start: the preview window docked at its first showing"
  if ((start == 1)); then
    hide_preview
    show_preview
    echo "docked again at its second showing"
    xdotool windowmove "$main" 300 200
    wait_for "the main window to move" moved_from_start
    wait_until preview_docked ||
      fail "the preview window stands at $(outer_rect "$preview"), the main window at $(outer_rect "$main")"
    echo "followed the main window to $(outer_rect "$main")"
    xdotool windowmove "$preview" 10 400
    wait_until preview_docked ||
      fail "moved away, the preview window stands at $(outer_rect "$preview"), the main window at $(outer_rect "$main")"
    echo "returned to the dock when moved away"

    click "$main" $((204 + 12)) $((2 + 11))      # btnAbout
    about=$(find_window 'О программе...')
    wait_for "the About window to be framed" framed "$about"
    wait_until outer_at "$about" 192 103 || fail "the About window stands at $(outer_rect "$about")"
    press "$about" alt+F4                      # the window manager's close
    wait_for "the About window to close" gone 'О программе...'
    echo "the About window opened at 192,103"
  fi
  stop_program
done
echo "the preview window docked on all $starts starts"
