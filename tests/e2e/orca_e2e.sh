#!/usr/bin/env bash
# Every task done with the keyboard alone while Debian's Orca listens, on the real
# accessibility bus: each step presses keys and waits until Orca has said what the step must
# make it say (its debug output holds every utterance), then checks what the step did where a
# user would see it (the clipboard, the page handed to the browser, the address opened).
# Usage: orca_e2e.sh PATH_TO_OMBRIX   (run under dbus-run-session and xvfb-run)
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
program=$1
# The lines it waits for are Orca 43's (Debian 12's). A later Orca words some steps otherwise
# (Debian 13's, 48, echoes a typed key by its name, not by the letter it makes), so elsewhere the
# test says it cannot judge rather than fail on wording.
orca_version=$(orca --version 2>/dev/null | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1 || true)
[[ $orca_version == 43.* ]] || { echo "skipped: the spoken lines are checked against Orca 43, and this is Orca ${orca_version:-(none)}"; exit 0; }
open_session
work=$E2E_WORK

use_recording_browser "$work"
printf 'x-scheme-handler/https=ombrix-recorder.desktop\nx-scheme-handler/http=ombrix-recorder.desktop\n' \
  >>"$work/config/mimeapps.list"
start_accessibility_bus "$work"
start_screen_reader "$work"
speech_mark
start_ombrix "$program"
says 'Омбрикс frame'

# clipboard_starts TEXT: the clipboard's text begins with TEXT.
clipboard_starts() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1"* ]]; }
# clipboard_offers TYPE: the clipboard holds data of the MIME type TYPE.
clipboard_offers() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$1"; }
# choose_colour RRGGBB: in the open colour dialog, types the colour into its HTML field and
# confirms. The field's text is selected as it takes the focus; Orca reads the field's name
# and then that text, or on a busy machine at times the selection alone.
choose_colour() {
  keys alt+h -- 'selected'
  xdotool type --delay 20 "#$1"
  keys Return -- "#$1"
}

# A text, typed.
speech_mark
type_into_focus 'Привет'
says "'П '" "'т '"  # each letter, as it is typed

# The text box's context menu by the Menu key: its items are read; Esc names the box again.
xdotool key --clearmodifiers Menu
wait_for "the text box's context menu" menu_open
keys Down -- 'Отменить действие'
keys Escape -- 'Текст text'

# The code type, from the tool bar's menu: F6 reaches the tool bar, the arrows move along it.
keys F6 -- 'Панель инструментов tool bar' 'Сгенерировать HTML \(Ctrl\+H\) push button'
keys Right -- 'Тип кода push button'
keys Return -- 'Генерировать HTML' 'checked'
keys Down -- 'Генерировать BBCode'
keys Return -- 'Тип кода push button'  # the menu has closed
keys Left -- 'Сгенерировать BBCode \(Ctrl\+B\) push button'

# Generate; three-colour mode; copy; bold, and copy again.
xdotool key --clearmodifiers Return
keys Right Right -- 'Переключить режим check box not checked'
keys space -- '^[^ ]+ - SPEECH OUTPUT: .checked'
keys Right -- 'Скопировать HTML в буфер push button'
xdotool key --clearmodifiers Return
wait_for "the BBCode on the clipboard" clipboard_starts '[color=#FFFFFF]П[/color]'
keys Right -- 'Полужирный текст check box not checked'
keys space Left -- 'Скопировать HTML в буфер push button'
xdotool key --clearmodifiers Return
wait_for "the bold BBCode on the clipboard" clipboard_starts '[b][color=#FFFFFF]П[/color]'

# The start, middle and end colours: F6 reaches the panels, Enter opens the colour dialog.
keys F6 -- 'Начальный цвет color chooser' '#FFFFFF'
keys Return -- 'Выбор цвета dialog'
choose_colour FF0000
says 'Начальный цвет color chooser'
keys Right -- 'Промежуточный цвет color chooser' '#808080'
keys Return -- 'Выбор цвета dialog'
choose_colour 00FF00
keys Right -- 'Конечный цвет color chooser' '#000000'
keys Return -- 'Выбор цвета dialog'
choose_colour 0000FF

# The middle letter, on the slider that Tab reaches from the text box; then generate.
keys Escape -- 'Привет'
keys Tab -- 'Положение промежуточного цвета slider' 'Буква 3 из 6'
keys Right -- "SPEECH OUTPUT: '4'"
xdotool key --clearmodifiers ctrl+b
keys Tab -- 'Код read only text'

# Copy as coloured text, from the code box's context menu; Esc on the menu names the box again.
# open_context_menu: the Menu key, then the last item of the menu, once it is open.
open_context_menu() {
  xdotool key --clearmodifiers Menu
  wait_for "the code box's context menu" menu_open
  keys Up -- 'Копировать как цветной текст'
}
open_context_menu
keys Escape -- 'Код read only text'
open_context_menu
xdotool key --clearmodifiers Return
wait_for "the coloured text on the clipboard" clipboard_offers text/html

# The preview window: it opens with the focus; a background colour, then the view.
keys F6 End Left -- 'Просмотр омбрикса в браузере check box not checked'
keys space -- 'Просмотр омбрикса frame' "'Цвет\.'" 'radio button'
keys Tab -- 'Цвет фона color chooser'
keys Return -- 'Выбор цвета dialog'
choose_colour FFFF00
says 'Цвет фона color chooser'
spoken_since "$E2E_MARK" 'Омбрикс frame' && fail "closing the colour dialog went to the main window"
keys Tab -- 'Просмотр push button'
xdotool key --clearmodifiers space
wait_for "the browser to be given the page" test -s "$work/opened"
page=$(head -n 1 "$work/opened")
grep -q 'bgcolor="#FFFF00"' "$page" || fail "the page is not on the chosen background: $(cat "$page")"
keys Tab -- 'Шрифт push button'
keys Return -- 'Шрифт dialog'
keys Escape -- 'Шрифт push button'
spoken_since "$E2E_MARK" 'Омбрикс frame' && fail "closing the font dialog went to the main window"

# Back in the main window, the About window: its links take the focus, Enter opens one.
keys F6 -- 'Омбрикс frame'
keys F6 End -- 'О программе... push button'
keys Return -- 'О программе... dialog' 'Разработчики Ombrix link'
keys Tab -- 'Посетить сайт программы link'
xdotool key --clearmodifiers Return
wait_for "the web site to be opened" grep -q '^http' "$work/opened"
keys alt+F4 -- 'Омбрикс frame'
echo "every task done by keyboard, spoken by Orca"
