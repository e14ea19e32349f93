#!/usr/bin/env bash
# The program as a screen reader meets it, on the real accessibility bus: at-spi2-core's bus
# and registry on a session bus of the test's own, the program with its bridge on, and
# pyatspi reading the roles and names and working the tool-bar buttons through their actions
# (a11y_check.py). Each action must do what a click does: the mode button shows the middle
# panel and enables the slider, the preview button shows the preview window, B puts <b> on
# the page that the view button hands to the default browser (a recording script), the
# About button's action returns at once while the About window opens, and the code-type
# menu's items choose the code type.
# Usage: a11y_e2e.sh PATH_TO_OMBRIX   (run under dbus-run-session and xvfb-run)
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1
work=$(mktemp -d)
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { cat "$work/log" >&2; e2e_fail "$*"; }
python=$(pyatspi_python)
check() { "$python" "$here/a11y_check.py" "$@" || fail "the accessibility check '$1' failed"; }

use_recording_browser "$work"
start_accessibility_bus "$work"
start_ombrix "$program" "$work/log"
pid=$E2E_PID main=$E2E_MAIN

check roles
click "$main" $((6 + 20)) $((29 + 16 + 10))   # the text box
type_into_focus 'Привет'
xdotool key --clearmodifiers ctrl+h
check toggles 6
check preview
wait_for "the browser to be given the page" test -s "$work/opened"
page=$(head -n 1 "$work/opened")
iconv -f CP1251 -t UTF-8 "$page" | grep -q '<b><font color="#FFFFFF">П</font>' ||
  fail "the page has no <b> before its code: $(iconv -f CP1251 -t UTF-8 "$page")"
echo "B's 'Toggle' put <b> on the page"
check about
press "$(find_window 'О программе...')" alt+F4   # the window manager's close: Esc leaves it open
check about-closed
check code-type-menu
