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
# What Orca says otherwise from one version to the next, by its major version: Debian 12's 43
# and Debian 13's 48, each the patterns of one step. On any other Orca the test says it cannot
# judge rather than fail on wording.
orca_version=$(orca --version 2>/dev/null | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1 || true)
case ${orca_version%%.*} in
  43)
    typed=("'П '" "'т '")  # typed keys, by the letters they make
    button='push button'
    tool_bar=('Панель инструментов tool bar')  # the tool bar, named as the focus enters it
    radio=("'Цвет\.'" "'selected radio button'")
    back_in_main=('Омбрикс frame')  # F6 from the preview: the main window, named
    back_from_about=('Омбрикс frame')
    forgets=''  # it keeps no description that it has read
    ;;
  48)
    typed=("'G'" "'n'")  # typed keys, by their names in the first layout, whichever made the letter
    button='button'
    tool_bar=()  # it names no tool bar that the focus enters, a plain Qt tool bar neither
    radio=("'Цвет selected radio button\.'")
    back_in_main=('Омбрикс frame' 'Код read only text')  # the window, then the focus it gives
    # the window, named as the focus's context (or as a window where Orca finds it active on its
    # own, as it may on a busy machine), then the focus
    back_from_about=("'Омбрикс( frame)?'" "О программе\.\.\. $button")
    # It reads a description again from a cache that it empties every 2 s, whatever the object
    # has said meanwhile; this line of its output says it has emptied it.
    forgets='GENERATOR: Clearing cache\.'
    ;;
  *)
    echo "skipped: the spoken lines are checked against Orca 43 and 48, and this is Orca ${orca_version:-(none)}"
    exit 0
    ;;
esac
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
# forgot_since LINE: Orca has emptied its cache of descriptions after line LINE of its output
# (at once where it keeps none).
forgot_since() { [[ -z $forgets ]] || tail -n +"$1" "$E2E_SPEECH" | grep -aE -- "$forgets" >/dev/null; }
# choose_colour RRGGBB: in the colour dialog that the last step opened, types the colour into
# its HTML field and confirms, once Orca no longer holds the panel's old colour (a user takes
# longer than the 2 s it may hold it). The field's text is selected as it takes the focus; Orca
# reads the field's name and then that text, or on a busy machine at times the selection alone.
choose_colour() {
  local opened=$E2E_MARK
  keys alt+h -- 'selected'
  xdotool type --delay 20 "#$1"
  wait_for "Orca to forget the panel's old colour" forgot_since "$opened"
  keys Return -- "#$1"
}

# A text, typed.
speech_mark
type_into_focus 'Привет'
says "${typed[@]}"  # each key, as it is typed

# The text box's context menu by the Menu key: its items are read; Esc names the box again.
xdotool key --clearmodifiers Menu
wait_for "the text box's context menu" menu_open
keys Down -- 'Отменить действие'
keys Escape -- 'Текст text'

# The code type, from the tool bar's menu: F6 reaches the tool bar, the arrows move along it.
keys F6 -- "${tool_bar[@]}" "Сгенерировать HTML \\(Ctrl\\+H\\) $button"
keys Right -- "Тип кода $button"
keys Return -- 'Генерировать HTML' 'checked'
keys Down -- 'Генерировать BBCode'
keys Return -- "Тип кода $button"  # the menu has closed
keys Left -- "Сгенерировать BBCode \\(Ctrl\\+B\\) $button"

# Generate; three-colour mode; copy; bold, and copy again.
xdotool key --clearmodifiers Return
keys Right Right -- 'Переключить режим check box not checked'
keys space -- '^[^ ]+ - SPEECH OUTPUT: .checked'
keys Right -- "Скопировать HTML в буфер $button"
xdotool key --clearmodifiers Return
wait_for "the BBCode on the clipboard" clipboard_starts '[color=#FFFFFF]П[/color]'
keys Right -- 'Полужирный текст check box not checked'
keys space Left -- "Скопировать HTML в буфер $button"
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
keys space -- 'Просмотр омбрикса frame' "${radio[@]}"
keys Tab -- 'Цвет фона color chooser'
keys Return -- 'Выбор цвета dialog'
choose_colour FFFF00
says 'Цвет фона color chooser'
# main_window_heard: what Orca says of the main window or of its controls (the main window's
# own toggle for the preview among them) as the focus passes through it, even for a moment.
main_window_heard='Омбрикс|Просмотр омбрикса в браузере'
spoken_since "$E2E_MARK" "$main_window_heard" && fail "closing the colour dialog went to the main window"
keys Tab -- "Просмотр $button"
xdotool key --clearmodifiers space
wait_for "the browser to be given the page" test -s "$work/opened"
page=$(head -n 1 "$work/opened")
grep -q 'bgcolor="#FFFF00"' "$page" || fail "the page is not on the chosen background: $(cat "$page")"
keys Tab -- "Шрифт $button"
keys Return -- 'Шрифт dialog'
keys Escape -- "Шрифт $button"
spoken_since "$E2E_MARK" "$main_window_heard" && fail "closing the font dialog went to the main window"

# Back in the main window, the About window: its links take the focus, Enter opens one.
keys F6 -- "${back_in_main[@]}"
keys F6 End -- "О программе... $button"
keys Return -- 'О программе... dialog' 'Разработчики Ombrix link'
keys Tab -- 'Посетить сайт программы link'
xdotool key --clearmodifiers Return
wait_for "the web site to be opened" grep -q '^http' "$work/opened"
keys alt+F4 -- "${back_from_about[@]}"
echo "every task done by keyboard, spoken by Orca"
