#!/usr/bin/env bash
# catalogue_test.sh SOURCE_ROOT WORK_FOLDER: the messages that xgettext finds in the sources
# now are those of po/ombrix-code.pot, and po/ru.po translates each of them.
set -euo pipefail
root=$1
fresh=$2/fresh.pot
# The keywords of scripts/update-po.sh, read from it so that the two cannot drift apart.
mapfile -t options < <(grep -o -- '--\(keyword\|flag\)=[^ ]*' "$root/scripts/update-po.sh")
(cd "$root" && LC_ALL=C.UTF-8 xgettext --language=C++ --from-code=UTF-8 "${options[@]}" \
  --output="$fresh" messages/*.cpp cli/help.cpp)
fail=0
msgcmp --use-untranslated "$root/po/ombrix-code.pot" "$fresh" ||
  { echo "po/ombrix-code.pot lacks a message: run scripts/update-po.sh"; fail=1; }
msgcmp --use-untranslated "$fresh" "$root/po/ombrix-code.pot" ||
  { echo "po/ombrix-code.pot holds a message the sources no longer have: run scripts/update-po.sh"; fail=1; }
msgcmp "$root/po/ru.po" "$fresh" || { echo "po/ru.po leaves a message untranslated"; fail=1; }
exit "$fail"
