#!/usr/bin/env bash
# default_browser_wine.sh PROBE NO_ICON: sets the default values of HKCR\.htm and of its class's
# shell\open\command key with Wine's reg for each case of the table, runs PROBE (which runs
# the program's lookup of the default browser) and compares the file class, the command, the
# path cut from it and the small icon that it prints. NO_ICON is a program without icons.
set -uo pipefail
shopt -s extglob
source "$(dirname "$0")/wine_env.sh"
probe=$1
no_icon=$2

skip_unless_wine_started

# One server for every call of the run, ended with it.
"$WINESERVER" -p
trap '"$WINESERVER" -k' EXIT

windows_path() { local p; p=$(realpath "$1"); printf 'Z:%s' "${p//\//\\}"; }
probe_win=$(windows_path "$probe")
no_icon_win=$(windows_path "$no_icon")

# The data of KEY's default value as Wine's reg shows a string; nothing for any other.
reg_string() {
  "$WINE" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}

failures=0
# check NAME EXPECTED [PATTERN]: runs the probe and compares its lines with EXPECTED, or
# matches them with PATTERN (an extended pattern of bash) when there is one.
check() {
  local got rc pattern
  got=$("$WINE" "$probe" 2>&1)
  rc=$?
  pattern=${3:-$(literal "$2")}
  # shellcheck disable=SC2053 # a pattern
  if [[ $rc -eq 0 && "$got" == $pattern ]]; then
    echo "ok: $1: ${got//$'\n'/; }"
  else
    echo "FAIL: $1 (exit code $rc)"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$got") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

# Text as a pattern that matches exactly it.
literal() { printf '%s' "$1" | sed 's/[][\\*?()|@!+]/\\&/g'; }

# The cut of a command that the test does not choose, as the program cuts it.
cut_path() {
  local command=$1
  if [[ "$command" == \"* ]]; then
    command=${command:1}
    [[ "$command" == *\"* ]] && printf '%s' "${command%%\"*}"
  else
    printf '%s' "${command%% *}"
  fi
}

# Wine's own association, read before anything is changed: whatever it is, the lookup reads
# the class and the command that reg shows and cuts the path from it.
wine_class=$(reg_string 'HKCR\.htm')
wine_command=$(reg_string "HKCR\\$wine_class\\shell\\open\\command")
if [[ -z "$wine_class" || -z "$wine_command" ]]; then
  echo "FAIL: Wine registers no browser for .htm"
  failures=$((failures + 1))
fi
wine_lines="class: $wine_class
command: $wine_command
path: $(cut_path "$wine_command")
icon: "
check "Wine's own association" "${wine_lines}none or 16x16" "$(literal "$wine_lines")@(none|16x16)"

# The cases: the type and data of .htm's default value, the type and data of the command's
# (type "-": no value; "key": the class's shell\open key without a command key), then the
# path and icon that the lookup must find. A string value is read as stored, any other type
# as empty. {probe} is the probe itself, with an icon of our own; {no_icon} a program
# without icons.
class=Ombrix.Page
cases=$(cat <<'TABLE'
quoted path with arguments|REG_SZ|Ombrix.Page|REG_SZ|"C:\Program Files\Internet Explorer\iexplore.exe" -nohome "%1"|C:\Program Files\Internet Explorer\iexplore.exe|16x16
unquoted with arguments|REG_SZ|Ombrix.Page|REG_SZ|C:\windows\notepad.exe /p %1|C:\windows\notepad.exe|16x16
unquoted path with a blank|REG_SZ|Ombrix.Page|REG_SZ|C:\Program Files\Internet Explorer\iexplore.exe %1|C:\Program|none
no blanks|REG_SZ|Ombrix.Page|REG_SZ|C:\windows\notepad.exe|C:\windows\notepad.exe|16x16
a quote with no second quote|REG_SZ|Ombrix.Page|REG_SZ|"C:\windows\notepad.exe %1||none
two quotes|REG_SZ|Ombrix.Page|REG_SZ|""C:\windows\notepad.exe" %1||none
a leading blank|REG_SZ|Ombrix.Page|REG_SZ| C:\windows\notepad.exe||none
an empty command|REG_SZ|Ombrix.Page|REG_SZ|||none
no class for .htm|-||REG_SZ|C:\windows\notepad.exe||none
an empty class|REG_SZ||REG_SZ|C:\windows\notepad.exe||none
a class with no command key|REG_SZ|Ombrix.Page|key|||none
an expandable string, used as stored|REG_SZ|Ombrix.Page|REG_EXPAND_SZ|%SystemRoot%\notepad.exe|%SystemRoot%\notepad.exe|none
an expandable class name|REG_EXPAND_SZ|Ombrix.Page|REG_SZ|C:\windows\notepad.exe|C:\windows\notepad.exe|16x16
a number for .htm|REG_DWORD|1|REG_SZ|C:\windows\notepad.exe||none
bytes for the command|REG_SZ|Ombrix.Page|REG_BINARY|433a5c||none
a list of strings for the command|REG_SZ|Ombrix.Page|REG_MULTI_SZ|C:\windows\notepad.exe\0/p||none
the probe with its own icon|REG_SZ|Ombrix.Page|REG_SZ|"{probe}" "%1"|{probe}|16x16
a program without icons|REG_SZ|Ombrix.Page|REG_SZ|"{no_icon}"|{no_icon}|none
a program that does not exist|REG_SZ|Ombrix.Page|REG_SZ|C:\windows\ombrix-missing.exe|C:\windows\ombrix-missing.exe|none
TABLE
)

# A command of no class, which the lookup must not take for the command of an empty class:
# HKEY_CLASSES_ROOT reads "\shell\open\command" as "shell\open\command".
"$WINE" reg add 'HKCR\shell\open\command' /ve /d 'C:\windows\notepad.exe' /f >/dev/null 2>&1

# as_read TYPE DATA: what the lookup reads from a value of TYPE holding DATA.
as_read() { [[ "$1" == REG_SZ || "$1" == REG_EXPAND_SZ ]] && printf '%s' "$2"; }
programs() { local t=${1//\{probe\}/$probe_win}; printf '%s' "${t//\{no_icon\}/$no_icon_win}"; }
# set_value KEY TYPE DATA: gives KEY's default value TYPE and DATA, or with TYPE "-" none;
# with TYPE "key" KEY is missing and its parent is there. Whatever the case before had set
# is replaced.
set_value() {
  case "$2" in
    -) reg delete "$1" /ve /f ;;
    key) reg delete "$1" /f; "$WINE" reg add "${1%\\*}" /f >/dev/null 2>&1 ;;
    *) said=$("$WINE" reg add "$1" /ve /t "$2" /d "$3" /f 2>&1) || { echo "reg add $1 exited with $?: $said"; return 1; } ;;
  esac
}
reg() { "$WINE" reg "$@" >/dev/null 2>&1 || true; }

while IFS='|' read -r name htm_type htm_data command_type command_data path icon; do
  command_data=$(programs "$command_data")
  path=$(programs "$path")
  if ! set_value 'HKCR\.htm' "$htm_type" "$htm_data" \
     || ! set_value "HKCR\\$class\\shell\\open\\command" "$command_type" "$command_data"; then
    echo "FAIL: $name: reg add did not set the values"
    failures=$((failures + 1))
    continue
  fi
  command=$([[ -n "$(as_read "$htm_type" "$htm_data")" ]] && as_read "$command_type" "$command_data")
  check "$name" "class: $(as_read "$htm_type" "$htm_data")
command: $command
path: $path
icon: $icon"
done <<<"$cases"

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
