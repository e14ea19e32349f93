#!/usr/bin/env bash
# Starts the built program on a virtual display under a window manager, as a user would:
# types a Cyrillic word, presses Ctrl+H, clicks the copy button and reads the real clipboard.
# Usage: main_window_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
open_session
start_ombrix "$program"
window=$E2E_MAIN

click "$window" $((6 + 20)) $((29 + 16 + 10))   # the text box
type_into_focus 'Привет'
xdotool key --clearmodifiers ctrl+h
click "$window" $((64 + 12)) $((2 + 11))        # the copy button

expected='<font color="#FFFFFF">П</font><font color="#CCCCCC">р</font><font color="#999999">и</font><font color="#666666">в</font><font color="#333333">е</font><font color="#000000">т</font>'
wait_until clipboard_is "$expected" ||
  fail "clipboard: expected '$expected', got '$(xclip -o -selection clipboard 2>/dev/null)'"
echo "clipboard holds the generated code"
