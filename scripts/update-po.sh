#!/usr/bin/env bash
# Makes po/ombrix-code.pot again from the sources' messages and merges it into each
# translation (po/*.po); run it after changing a message, then translate what msgmerge marks.
set -euo pipefail
cd "$(dirname "$0")/.."

LC_ALL=C.UTF-8 xgettext --language=C++ --from-code=UTF-8 --package-name=ombrix-code --sort-by-file \
  --keyword= --keyword=say:2 --keyword=sayPlural:2,3 --keyword=translated:1 \
  --flag=say:2:c-format --flag=sayPlural:2:c-format --flag=sayPlural:3:c-format --flag=translated:1:no-c-format \
  --output=po/ombrix-code.pot messages/*.cpp cli/help.cpp
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po" po/ombrix-code.pot
done
