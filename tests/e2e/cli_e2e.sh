#!/usr/bin/env bash
# ombrix-code against the real window: for a few settings, the window generates and copies,
# and the real X clipboard must hold exactly what ombrix-code writes for the same settings.
# Usage: cli_e2e.sh PATH_TO_OMBRIX PATH_TO_OMBRIX_CODE   (run under xvfb-run)
set -euo pipefail
program=$1
cli=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
open_session
start_ombrix "$program"
window=$E2E_MAIN

# Points of the main window's client area.
text_box=($((6 + 20)) $((29 + 16 + 10)))
code_type=($((23 + 5)) $((2 + 11)))
mode=($((33 + 11)) $((2 + 11)))
copy=($((64 + 12)) $((2 + 11)))
bold=($((96 + 11)) $((2 + 11)))
italic=($((119 + 11)) $((2 + 11)))

# Pastes TEXT into the text box over what it held, as a user may, and waits until the box
# holds exactly TEXT, read back through the clipboard. Pasting is one edit whatever the
# letters; synthetic typing of Cyrillic can lose letters on a busy machine.
type_text() {
  click "$window" "${text_box[@]}"
  printf '%s' "$1" | xclip -selection clipboard
  wait_for "the text on the clipboard" clipboard_is "$1"
  xdotool key --clearmodifiers ctrl+a ctrl+v
  printf '' | xclip -selection clipboard
  wait_for "the clipboard to be emptied" clipboard_is ''
  xdotool key --clearmodifiers ctrl+a ctrl+c
  wait_for "the text box to hold '$1'" clipboard_is "$1"
}

# copied_as ARGS...: generates and copies in the window; the clipboard must then hold what
# ombrix-code writes with ARGS.
copied_as() {
  local expected
  expected=$("$cli" "$@")
  printf '' | xclip -selection clipboard
  wait_for "the clipboard to be emptied" clipboard_is ''
  xdotool key ctrl+h
  click "$window" "${copy[@]}"
  (E2E_PATIENCE=10 wait_for "the copy of ombrix-code $*" clipboard_is "$expected") ||
    fail "ombrix-code $*: expected '$expected', got '$(xclip -o -selection clipboard 2>/dev/null || true)'"
  echo "the window copies what ombrix-code $* writes"
}

type_text 'Привет'
copied_as 'Привет'

click "$window" "${mode[@]}"                    # three colours, the middle letter grey
copied_as --middle 808080 'Привет'

click "$window" "${bold[@]}"
click "$window" "${italic[@]}"
copied_as --middle 808080 --bold --italic 'Привет'

click "$window" "${bold[@]}"
click "$window" "${italic[@]}"
click "$window" "${code_type[@]}"
wait_for "the code-type menu" menu_open
xdotool key Down Down Return                     # its second item: BBCode
type_text 'Ёж & <ёлка> №1'           # one edit: three colours stay, the middle goes to letter 7
copied_as --bbcode --at 7 'Ёж & <ёлка> №1'
click "$window" "${mode[@]}"
copied_as --bbcode 'Ёж & <ёлка> №1'
