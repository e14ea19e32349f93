# shellcheck shell=bash
# Shared pieces of the end-to-end tests, sourced by each script (which runs under xvfb-run):
# a window manager of our own, waiting for states, windows' outer rectangles, typing and
# clicking. Nothing here sleeps for a fixed time to let something happen: every step waits
# until the state it needs holds, and gives up with a message after a generous bound.

# How long a step may wait for its state before the test fails, in seconds.
E2E_PATIENCE=${E2E_PATIENCE:-20}

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# fail MESSAGE: as e2e_fail, showing the program's output first when there is a log of it.
fail() {
  [[ -z ${E2E_LOG:-} ]] || cat "$E2E_LOG" >&2
  e2e_fail "$*"
}

# open_session: a scratch folder of the script's own (E2E_WORK) holding the program's log
# (E2E_LOG, which fail shows). However the script ends, the program (E2E_PID), the window
# manager and the helpers listed in E2E_HELPER_PIDS are stopped then and the folder is removed
# (copied first to E2E_KEEP when that names a folder to be made, to read what went wrong).
open_session() {
  E2E_WORK=$(mktemp -d)
  E2E_LOG="$E2E_WORK/log"
  : >"$E2E_LOG"
  trap '[[ -n ${E2E_KEEP:-} ]] && cp -r "$E2E_WORK" "$E2E_KEEP"; _end_processes ${E2E_PID:-} ${E2E_WM_PID:-} ${E2E_HELPER_PIDS:-}; rm -rf "$E2E_WORK"' EXIT
}

# _end_processes PID...: asks each process to end (SIGTERM) and waits for them, killing those
# still running after a few seconds. A helper may hang in its own shutdown (Orca waits to say
# goodbye through a speech server that is ending too), and a plain wait would then never
# return.
_end_processes() {
  (($#)) || return 0
  kill "$@" 2>/dev/null || true
  local deadline=$((SECONDS + 5)) pid running
  while ((SECONDS < deadline)); do
    running=0
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && running=1; done
    ((running)) || break
    sleep 0.1
  done
  kill -KILL "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
}

# wait_until CMD [ARG ...]: runs CMD until it succeeds; returns 1 when it has not succeeded
# within the patience bound.
wait_until() {
  local deadline=$((SECONDS + E2E_PATIENCE))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# wait_for WHAT CMD [ARG ...]: as wait_until, but fails the test naming WHAT.
wait_for() {
  local what=$1
  shift
  wait_until "$@" || e2e_fail "waited ${E2E_PATIENCE} s for $what"
}

# Starts openbox on the display with a configuration of our own (nothing of the user's is
# read) and waits until it manages the screen; its process is E2E_WM_PID. It ends with the
# display.
start_window_manager() {
  local dir
  dir=$(mktemp -d)
  cat >"$dir/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
</openbox_config>
EOF
  # A window manager that could not reach the display on a loaded machine is started again,
  # twice at the most: the harness's trouble, not the program's.
  local attempt
  for attempt in 1 2 3; do
    # The system's themes, whatever a test has made of the XDG folders for the program.
    XDG_CONFIG_HOME="$dir" XDG_DATA_HOME="$dir" XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg \
      openbox --sm-disable --config-file "$dir/rc.xml" >"$dir/log" 2>&1 &
    # shellcheck disable=SC2034 # ended with the session (open_session)
    E2E_WM_PID=$!
    wait_until _window_manager_up_or_gone "$E2E_WM_PID" || break
    window_manager_running && break
    echo "openbox ended at once (attempt $attempt): $(cat "$dir/log")" >&2
    sleep 1
  done
  window_manager_running || { cat "$dir/log" >&2; e2e_fail "openbox did not start"; }
  rm -rf "$dir"  # read at the start; openbox keeps its log open
  # A Russian user's keyboard: Latin and Cyrillic layouts. xdotool then finds every letter on
  # a key; without it, it remaps a spare key for each Cyrillic letter, and a letter is lost
  # whenever the program reads the key after the next remapping.
  setxkbmap -layout us,ru
}

# start_ombrix PROGRAM [LOG]: starts the window manager, then the program with its output in
# LOG (E2E_LOG when not given), and waits until its main window is framed; the program's
# process is E2E_PID and its main window E2E_MAIN.
start_ombrix() {
  start_window_manager
  "$1" >"${2:-$E2E_LOG}" 2>&1 &
  # shellcheck disable=SC2034 # for the scripts
  E2E_PID=$!
  E2E_MAIN=$(find_window 'Омбрикс')
  wait_for "the main window to be framed" framed "$E2E_MAIN"
}
# A pop-up menu of the program: a window of its own that the window manager does not frame.
menu_open() {
  local id
  for id in $(xdotool search --onlyvisible --class ombrix 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# _window_manager_up_or_gone PID: the window manager runs, or its process PID has ended.
_window_manager_up_or_gone() { window_manager_running || ! kill -0 "$1" 2>/dev/null; }

# find_window NAME: prints the id of the visible window whose whole title is NAME.
find_window() {
  wait_for "a window named '$1'" window_named "$1"
  echo "$E2E_FOUND"
}
# window_named NAME: a visible window's whole title is NAME; its id is E2E_FOUND.
window_named() {
  E2E_FOUND=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [[ -n "$E2E_FOUND" ]]
}

# framed WIN: the window manager has framed the window (it is mapped and has frame extents).
framed() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}

# outer_rect WIN: prints "x y width height" of the window's outer rectangle, frame included:
# the client's place on the screen widened by the frame extents that the manager announces.
outer_rect() {
  local info extents left right top bottom x y w h
  info=$(xwininfo -id "$1") || return 1
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# outer_at WIN X Y: the window's outer top-left corner is at X, Y.
outer_at() {
  local rect
  rect=$(outer_rect "$1") || return 1
  read -r E2E_X E2E_Y _ _ <<<"$rect"
  [[ $E2E_X -eq $2 && $E2E_Y -eq $3 ]]
}

# active WIN: WIN has the keyboard focus.
active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# watch_active_window: from now on, every change of the active window is a line of
# E2E_ACTIVE ("... window id # 0x..."), written by a watcher that ends with the session.
watch_active_window() {
  E2E_ACTIVE="$E2E_WORK/active"
  xprop -root -spy _NET_ACTIVE_WINDOW >"$E2E_ACTIVE" &
  E2E_HELPER_PIDS="${E2E_HELPER_PIDS:-} $!"
  wait_for "the active window to be watched" test -s "$E2E_ACTIVE"  # its first line: the window now
}
# watched_last WIN: the last active window that the watcher has seen is WIN.
watched_last() { [[ "$(tail -n 1 "$E2E_ACTIVE")" == *"# $(printf '0x%x' "$1")" ]]; }
# watched_since LINE WIN: the watcher has seen WIN active after line LINE of E2E_ACTIVE.
watched_since() { tail -n +"$1" "$E2E_ACTIVE" | grep -- "# $(printf '0x%x' "$2")\$" >/dev/null; }

# press WIN KEY...: gives WIN the focus, then presses the keys.
press() {
  local window=$1
  shift
  active "$window" || xdotool windowactivate "$window"
  wait_for "window $window to have the focus" active "$window"
  xdotool key --clearmodifiers "$@"
}

# click WIN X Y: a left click at a point of the window's client area, wherever it stands.
# The server handles the pointer move before the press, so no wait is needed between them.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# clipboard_is TEXT: the clipboard holds exactly TEXT.
clipboard_is() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }

# type_into_focus TEXT: types TEXT into the focused text box, replacing what it held, and
# waits until the box holds exactly TEXT, read back through the clipboard (Ctrl+A, Ctrl+C).
type_into_focus() {
  printf '' | xclip -selection clipboard
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  wait_until clipboard_is "$1" ||
    e2e_fail "the text box holds '$(xclip -o -selection clipboard 2>/dev/null)', not '$1'"
}

# end_by_sigterm PID: ends the program as a session's end does and waits for it; returns 1
# unless it exits with status 0. Its status is E2E_STATUS.
end_by_sigterm() {
  E2E_STATUS=0
  kill -TERM "$1"
  wait "$1" || E2E_STATUS=$?
  [[ $E2E_STATUS -eq 0 ]]
}

# make_recording_browser DIR: DIR/bin/record-browser, a browser that adds the address it is
# given as a line to DIR/opened, for a desktop entry to start.
make_recording_browser() {
  mkdir -p "$1/bin"
  # shellcheck disable=SC2016 # $1 is the browser's own argument, written as it stands
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$1" >"$1/bin/record-browser"
  chmod +x "$1/bin/record-browser"
}

# show_preview_of TEXT: types TEXT into the main window (E2E_MAIN), generates its code with
# Ctrl+H and shows the preview window with btnPreview; the preview window, once framed, is
# E2E_PREVIEW.
show_preview_of() {
  click "$E2E_MAIN" $((6 + 108)) $((29 + 16 + 10))  # the text box
  type_into_focus "$1"
  xdotool key --clearmodifiers ctrl+h
  click "$E2E_MAIN" $((172 + 12)) $((2 + 11))       # btnPreview
  E2E_PREVIEW=$(find_window 'Просмотр омбрикса')
  wait_for "the preview window to be framed" framed "$E2E_PREVIEW"
}

# press_view: presses the preview window's view button (ViewBtn).
press_view() { click "$E2E_PREVIEW" $((128 + 45)) $((144 + 12)); }

# use_recording_browser DIR: makes a script that appends each page it is given to DIR/opened
# the desktop's default browser, in an XDG home under DIR (nothing of the user's is read),
# and points the XDG folders, HOME and TMPDIR there for the program started after it.
use_recording_browser() {
  local dir=$1
  mkdir -p "$dir"/{data/applications,config,system,home,tmp}
  make_recording_browser "$dir"
  printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=text/html;\n' \
    "$dir/bin/record-browser" >"$dir/data/applications/ombrix-recorder.desktop"
  printf '[Default Applications]\ntext/html=ombrix-recorder.desktop\n' >"$dir/config/mimeapps.list"
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
  export HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" \
    XDG_DATA_DIRS="$dir/system" XDG_CONFIG_DIRS="$dir/system" TMPDIR="$dir/tmp"
}

# start_accessibility_bus DIR: starts at-spi2-core's accessibility bus on the session bus that
# the script runs under (dbus-run-session), as a desktop does: the session bus starts the bus
# launcher on the first question for the bus's address, and the accessibility bus starts the
# registry when the first program registers. The launcher is given a runtime folder of the
# test's own under DIR, so that runs side by side never share a socket; starting it by hand
# as well would race with that start, and the launcher that loses ends the bus. Everything
# ends with the session bus.
start_accessibility_bus() {
  export XDG_RUNTIME_DIR="$1/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-update-activation-environment HOME XDG_RUNTIME_DIR DISPLAY XAUTHORITY
  wait_for "the accessibility bus" _a11y_bus_up
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}
_a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# pyatspi_python: prints a Python 3 that can import pyatspi (Debian's python3-pyatspi).
pyatspi_python() {
  local python
  for python in python3 /usr/bin/python3; do
    if "$python" -c 'import pyatspi' 2>/dev/null; then
      command -v "$python"
      return 0
    fi
  done
  e2e_fail "no python3 with pyatspi (python3-pyatspi)"
}

# start_screen_reader DIR: speech-dispatcher with its dummy output and Debian's Orca, both on
# the accessibility bus of start_accessibility_bus, with settings of their own under DIR
# (nothing of the user's is read). Orca writes what it speaks to its debug output, E2E_SPEECH,
# one "SPEECH OUTPUT" line for each utterance. It is started without --replace, which would
# end every Orca of the same user.
start_screen_reader() {
  local dir=$1 python
  python=$(pyatspi_python)
  mkdir -p "$dir/speechd" "$dir/orca"
  printf 'DefaultModule dummy\nAddModule "dummy" "sd_dummy" ""\nAudioOutputMethod "libao"\n' >"$dir/speechd/speechd.conf"
  # libao falls back to no sound at all where there is no sound device. A child of the
  # script, so that its end is awaited; should a signal be lost, it ends by itself once it
  # has had no client for a while.
  speech-dispatcher --run-single --timeout 30 --config-dir "$dir/speechd" --log-dir "$dir" >"$dir/speechd.out" 2>&1 &
  E2E_HELPER_PIDS="${E2E_HELPER_PIDS:-} $!"
  wait_until test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    { cat "$dir/speechd.out" >&2; e2e_fail "speech-dispatcher did not start"; }
  E2E_SPEECH="$dir/orca.debug"
  # Orca's launcher refuses to start beside another Orca of the user (any session's, even a
  # test's that is ending); this one is on a bus of its own, so the launcher runs without
  # that check. Its debug output is written line by line, so that each utterance can be read
  # as soon as it is spoken.
  XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CONFIG_DIRS=/etc/xdg "$python" -c '
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[1], "w", buffering=1)
sys.argv = ["orca", "--user-prefs", sys.argv[2]]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
# run_path hands back a copy of the globals: the check is mended in those that main reads.
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())' "$E2E_SPEECH" "$dir/orca" >"$dir/orca.out" 2>&1 &
  E2E_HELPER_PIDS="$E2E_HELPER_PIDS $!"
  wait_until grep -aq "SPEECH OUTPUT: 'Screen reader on.'" "$E2E_SPEECH" ||
    { cat "$dir/orca.out" >&2; e2e_fail "Orca did not start"; }
}

# spoken_since LINE PATTERN: Orca has spoken, after line LINE of its output, an utterance
# matching the extended regular expression PATTERN. The last grep reads all it is given: one
# that stopped at the first match would end the others by SIGPIPE, which pipefail counts as a
# failure.
spoken_since() { tail -n +"$1" "$E2E_SPEECH" | grep -a '^.*SPEECH OUTPUT: ' | grep -aE -- "$2" >/dev/null; }

# speech_mark: the line of Orca's output that the next step's speech comes after.
speech_mark() { E2E_MARK=$(($(wc -l <"$E2E_SPEECH") + 1)); }

# says PATTERN...: each PATTERN has been spoken since the last speech_mark; else the test
# fails, showing what Orca did speak.
says() {
  local pattern
  for pattern in "$@"; do
    wait_until spoken_since "$E2E_MARK" "$pattern" || {
      echo "Orca said:" >&2
      tail -n +"$E2E_MARK" "$E2E_SPEECH" | sed -n 's/.*SPEECH OUTPUT: /  /p' >&2
      fail "Orca did not say /$pattern/"
    }
  done
}

# orca_caught_up: Orca has handled every event of the program that it has queued, as far as its
# output tells (Orca 48 logs its queue; Orca 43 handles each event as it comes and logs none).
orca_caught_up() {
  { grep -aE 'EVENT MANAGER: Queued |vvvvv START PRIORITY-|\^\^\^\^\^ FINISHED PRIORITY-' "$E2E_SPEECH" || true; } | awk '
    /START PRIORITY-/ { last_of_queue = /\(queue size: 0\)/; finished = queued = 0; next }
    /FINISHED PRIORITY-/ { finished = 1; next }
    { queued = 1 }
    END { exit !(NR == 0 || (last_of_queue && finished && !queued)) }'
}

# keys KEY... -- PATTERN...: once Orca has caught up, as a user waits for it to finish, presses
# the keys on the focused window and waits until Orca has said each pattern since. Orca 48 may
# handle a key after the events that the key made and then drop what they would have said.
keys() {
  local pressed=()
  while (($#)) && [[ $1 != -- ]]; do pressed+=("$1"); shift; done
  shift
  wait_for "Orca to handle what it was told" orca_caught_up
  speech_mark
  xdotool key --clearmodifiers "${pressed[@]}"
  says "$@"
}
