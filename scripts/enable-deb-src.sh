#!/usr/bin/env bash
# Gives apt the source lines (deb-src) of the archives it already takes packages from, so that
# `apt-get source` can fetch the sources the build takes from Debian (ICU for the Windows
# and web builds). The archives are read from apt's own configuration, never named here. Does nothing
# when apt already knows source lines; uses sudo when not run as root.
set -euo pipefail

list=/etc/apt/sources.list.d/ombrix-deb-src.sources
apt_dir=${OMBRIX_APT_DIR:-/etc/apt}

# Source lines apt already reads, in either format.
has_deb_src() {
  grep -qsE '^[[:space:]]*deb-src[[:space:]]' "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list && return 0
  grep -qsiE '^Types:.*\bdeb-src\b' "$apt_dir"/sources.list.d/*.sources
}

# The deb822 stanzas of every enabled "deb" entry, as deb-src stanzas: each .sources stanza
# whose types hold "deb", and each one-line "deb" entry of the .list files.
source_stanzas() {
  local file
  for file in "$apt_dir"/sources.list.d/*.sources; do
    [[ -e "$file" && "$file" != "$list" ]] || continue
    awk -v RS= -v ORS='\n\n' '
      /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
  done
  for file in "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list; do
    [[ -e "$file" ]] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]*(.*)$/\1|\2|\3|\4/p' "$file" |
      while IFS='|' read -r options uri suite components; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\n' "$uri" "$suite"
        [[ -n "$components" ]] && printf 'Components: %s\n' "$components"
        [[ "$options" =~ signed-by=([^][:space:]]+) ]] && printf 'Signed-By: %s\n' "${BASH_REMATCH[1]}"
        printf '\n'
      done
  done
}

has_deb_src && exit 0
stanzas=$(source_stanzas)
[[ -n "$stanzas" ]] || { echo "enable-deb-src: apt has no deb entries to take source lines from" >&2; exit 1; }

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Adding apt's source lines to $list"
printf '# The source lines of the archives apt takes packages from (scripts/enable-deb-src.sh).\n%s\n' "$stanzas" |
  "${sudo[@]}" tee "$list" >/dev/null
"${sudo[@]}" apt-get update
