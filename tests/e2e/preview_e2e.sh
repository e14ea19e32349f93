#!/usr/bin/env bash
# The preview from end to end: the page of a press on the view button reaches the default
# browser through the desktop's own chain (Qt, xdg-open, mimeapps.list, a desktop file),
# holds the expected bytes, and is deleted when the program is ended by SIGTERM. Closing the
# preview's dialogs gives the focus straight back to the preview.
# The browser is a script that records its argument, registered in a temporary XDG home.
# Usage: preview_e2e.sh PATH_TO_OMBRIX   (run under xvfb-run)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
program=$1
open_session
home=$E2E_WORK

use_recording_browser "$home"

start_ombrix "$program"
main=$E2E_MAIN

show_preview_of 'Привет'
preview=$E2E_PREVIEW
read -r main_x main_y main_width _ <<<"$(outer_rect "$main")"
wait_for "the preview window docked at $((main_x + main_width)),$main_y" outer_at "$preview" $((main_x + main_width)) "$main_y"

press_view
wait_for "the browser to be started" test -s "$home/opened"
page=$(head -n 1 "$home/opened")
[[ "$page" =~ ^$home/tmp/ombrix-[0-9A-F]{8}/Omb[0-9A-F]+\.htm$ ]] || fail "the browser was given '$page'"

code='<font color="#FFFFFF">П</font><font color="#CCCCCC">р</font><font color="#999999">и</font><font color="#666666">в</font><font color="#333333">е</font><font color="#000000">т</font>'
printf '%s' "<html><head><meta charset=\"windows-1251\"><title>Предпросмотр омбрикса</title></head><body bgcolor=\"#FFFFFF\"><span style=\"font-family: 'Times New Roman'; font-size: 12px;\">$code</span></body></html>" |
  iconv -f UTF-8 -t CP1251 >"$home/expected"
cmp "$home/expected" "$page" || fail "the page's bytes differ: $(od -c "$page" | head -n 5)"
echo "the browser got the page $page"

# closes_to_preview X Y TITLE: the double click on the preview's panel at X, Y opens the dialog
# TITLE, and Escape closes it with the focus going straight back to the preview: the main
# window is never the active one in between (a screen reader would name it).
closes_to_preview() {
  local dialog since
  xdotool mousemove --window "$preview" "$1" "$2" click --repeat 2 1
  dialog=$(find_window "$3")
  wait_for "the dialog '$3' to have the focus" active "$dialog"
  since=$(($(wc -l <"$E2E_ACTIVE") + 1))
  xdotool key --clearmodifiers Escape
  wait_for "the preview to have the focus after '$3'" watched_last "$preview"
  ! watched_since "$since" "$main" || fail "closing '$3' made the main window active: $(tail -n +"$since" "$E2E_ACTIVE")"
}
watch_active_window
closes_to_preview $((5 + 106)) $((89 + 15 + 14)) 'Шрифт'   # FontPanel
closes_to_preview $((104 + 11)) $((13 + 11)) 'Выбор цвета'  # BgColor
echo "the preview's dialogs give the focus back to it"

end_by_sigterm "$E2E_PID" || fail "the program ended with status $E2E_STATUS on SIGTERM"
E2E_PID=
[[ ! -e "$page" ]] || fail "the page is still there after the program ended"
echo "the page is gone after the program ended"
