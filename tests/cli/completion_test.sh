#!/usr/bin/env bash
# The bash completion of ombrix-code, through bash-completion's own framework.
# Usage: completion_test.sh PATH_TO_COMPLETION_FILE
set -uo pipefail
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "skipped: bash-completion is not installed"; exit 0; }
# shellcheck disable=SC1090
source "$framework"
# shellcheck source=/dev/null # the completion file under test, given as the argument
source "$1"

failures=0
# complete LINE EXPECTED: the words offered for the last word of LINE, sorted, joined by blanks.
# complete_line_words LINE: COMPREPLY for the last word of LINE.
complete_line_words()
{
    local line=$1
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _ombrix_code ombrix-code "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
}

complete_line()
{
    local line=$1 expected=$2
    complete_line_words "$line"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$expected" ]]; then
        echo "'$line': expected '$expected', got '$got'" >&2
        failures=$((failures + 1))
    fi
}

complete_line 'ombrix-code --enc' '--encoding'
complete_line 'ombrix-code --b' '--background --bbcode --bold'
complete_line 'ombrix-code --s' '--size --space --stops --strikethrough'
complete_line 'ombrix-code --format ' 'ampersand ansi bbcode bukkit html json minimessage section span'
complete_line 'ombrix-code --format s' 'section span'
complete_line 'ombrix-code --space ok' 'oklab oklch'
complete_line 'ombrix-code --encoding ' 'utf-8 windows-1251'
complete_line 'ombrix-code --encoding w' 'windows-1251'
complete_line 'ombrix-code --from 0' '000000 0000FF 00FF00'
complete_line 'ombrix-code --background F' 'FF0000 FFFFFF'
complete_line 'ombrix-code --stops F' 'FF0000 FFFFFF'
complete_line 'ombrix-code --stops FF0000,0' 'FF0000,000000 FF0000,0000FF FF0000,00FF00'
complete_line 'ombrix-code --at ' ''
complete_line 'ombrix-code --template ' ''

# Every value offered for a colour survives the shell unquoted: bash gives it to the
# program as it was offered (a '#' would start a comment and drop the rest of the line).
for option in --from --to --middle --background --stops; do
    complete_line_words "ombrix-code $option "
    for value in "${COMPREPLY[@]}"; do
        got=$(bash -c "printf '%s|' $option $value ab")
        if [[ $got != "$option|$value|ab|" ]]; then
            echo "'$option $value' reaches the program as '$got'" >&2
            failures=$((failures + 1))
        fi
    done
done

cd "$(mktemp -d)" || exit 1
touch page.htm picture.png notes.txt
complete_line 'ombrix-code --page ' 'page.htm'
complete_line 'ombrix-code --picture ' 'picture.png'

[[ $failures -eq 0 ]] && echo "completion offers what it should"
exit $((failures != 0))
