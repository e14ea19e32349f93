#!/usr/bin/env bash
# Starts the built program on a virtual display as a user would: types a Cyrillic word,
# presses Ctrl+H, clicks the copy button and reads the real clipboard.
# Usage: main_window_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
program=$1
log=$(mktemp)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

"$program" >"$log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Омбрикс$' | head -n 1)

# Points inside the main window's client area.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click $((6 + 20)) $((29 + 16 + 10))   # the text box
xdotool type --delay 50 'Привет'
sleep 0.3
xdotool key ctrl+h
sleep 0.3
click $((64 + 12)) $((2 + 11))        # the copy button

expected='<font color="#FFFFFF">П</font><font color="#CCCCCC">р</font><font color="#999999">и</font><font color="#666666">в</font><font color="#333333">е</font><font color="#000000">т</font>'
for _ in $(seq 50); do
  actual=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$actual" == "$expected" ]] && { echo "clipboard holds the generated code"; exit 0; }
  sleep 0.2
done
echo "clipboard: expected '$expected', got '${actual:-}'" >&2
cat "$log" >&2
exit 1
