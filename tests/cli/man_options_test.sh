#!/usr/bin/env bash
# Every option that ombrix-code --help lists, in both languages, is described in both manual
# pages, and the help names every value that --format, --space and --encoding take.
# Usage: man_options_test.sh PATH_TO_OMBRIX_CODE MAN_PAGE...
set -uo pipefail
cli=$1
shift
failures=0
for lang in C.UTF-8 ru_RU.UTF-8; do
  help=$(LANG=$lang "$cli" --help)
  options=$(grep -o -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
  [[ -n $options ]] || { echo "the $lang help lists no option" >&2; failures=$((failures + 1)); }
  for option in $options; do
    for page in "$@"; do
      if ! grep -qF -- "${option//-/\\-}" "$page"; then
        echo "$page does not describe $option" >&2
        failures=$((failures + 1))
      fi
    done
  done
  for value in html bbcode span minimessage ampersand bukkit section ansi json rgb oklab oklch utf-8 windows-1251; do
    grep -qw -- "$value" <<<"$help" || { echo "the $lang help does not name $value" >&2; failures=$((failures + 1)); }
  done
done
[[ $failures -eq 0 ]] && echo "the manual pages describe every option of the help"
exit $((failures != 0))
