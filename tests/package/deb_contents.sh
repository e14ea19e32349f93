#!/usr/bin/env bash
# Checks what the .deb holds: the run-time Depends (from the shared libraries and the
# fixed list), every file a desktop needs under the application id, gzipped manual
# pages, the Debian documentation, stripped programs, and metadata that AppStream
# accepts as installed.
# Usage: deb_contents.sh DEB_DIR APP_ID [EXTRA_PATH...]
set -euo pipefail
debs=("$1"/ombrix_*.deb)
deb=${debs[0]} id=$2
shift 2
failed=0
fail() { echo "$*" >&2; failed=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-liberation xdg-utils qt6-translations-l10n libqt6widgets6 libqt6gui6 libc6; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }')
expected=(
  usr/bin/ombrix
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/ombrix.1.gz
  usr/share/man/ru/man1/ombrix.1.gz
  usr/share/doc/ombrix/copyright
  usr/share/doc/ombrix/changelog.Debian.gz
  "$@"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
  printf '%s\n' "${files[@]}" | grep -qxF "$path" || fail "missing from the package: $path"
done
for path in "${files[@]}"; do
  case $path in
    usr/share/man/*.gz) ;;
    usr/share/man/*) fail "manual page not gzipped: $path" ;;
    usr/local/* | usr/share/doc/ombrix/LICENSE) fail "does not belong in the .deb: $path" ;;
  esac
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/bin/*; do
  description=$(file -b "$program")
  [[ $description == *ELF* && $description == *", stripped"* ]] || fail "not a stripped program: ${program#"$root"/}: $description"
done

# The metainfo, the desktop entry and the icons as installed, checked together.
tree=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "$tree"
! grep -Eq '^[EWIP]: ' <<<"$tree" || fail "appstreamcli validate-tree: $tree"

[[ $failed -eq 0 ]] && echo "the package holds ${#files[@]} files as expected"
exit $failed
