#!/usr/bin/env bash
# Copies the code as coloured text from the code box's context menu, with the bold button
# down, and reads both flavours through the real X clipboard: text/html holds one coloured
# element per letter inside <b>, text/plain just the letters.
# Usage: rich_copy_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
open_session
start_ombrix "$program"
window=$E2E_MAIN
html_is() { [[ "$(xclip -o -selection clipboard -t text/html 2>/dev/null)" == "$1" ]]; }

click "$window" $((6 + 20)) $((29 + 16 + 10))   # the text box
type_into_focus 'Мир'
xdotool key --clearmodifiers ctrl+h
click "$window" $((64 + 12)) $((2 + 11))        # the copy button, once there is code
code='<font color="#FFFFFF">М</font><font color="#7F7F7F">и</font><font color="#000000">р</font>'
wait_for "the generated code on the clipboard" clipboard_is "$code"
click "$window" $((96 + 11)) $((2 + 11))        # the bold button
xdotool mousemove --sync --window "$window" $((5 + 50)) $((132 + 15 + 40)) click 3   # the code box
wait_for "the code box's context menu" menu_open
xdotool key Up Return                            # its last item: copy as coloured text

expected='<span style="white-space:pre-wrap"><b><span style="color:#FFFFFF">М</span><span style="color:#7F7F7F">и</span><span style="color:#000000">р</span></b></span>'
wait_until html_is "$expected" ||
  fail "text/html: expected '$expected', got '$(xclip -o -selection clipboard -t text/html 2>/dev/null)'"
wait_for "the letters in text/plain" clipboard_is 'Мир'
echo "the clipboard holds the letters in their colours"
