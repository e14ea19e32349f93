#!/usr/bin/env bash
# Unpacks the .deb into a temporary root, starts the unpacked program (run under
# xvfb-run) to its main window, and checks that an X dock matches the window to the
# packaged desktop entry: the window's WM_CLASS class is the entry's StartupWMClass, and
# the entry's icon is in the package.
# Usage: start_unpacked.sh DEB_DIR APP_ID
set -euo pipefail
debs=("$1"/ombrix_*.deb)
id=$2
root=$(mktemp -d)
log="$root/ombrix.log"
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT
dpkg-deb -x "${debs[0]}" "$root"

"$root/usr/bin/ombrix" >"$log" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Омбрикс$' | head -n 1) || true
if [[ -z $window ]]; then
  echo "the unpacked program showed no main window" >&2
  cat "$log" >&2
  exit 1
fi
echo "the unpacked program shows its main window"

entry="$root/usr/share/applications/$id.desktop"
key() { sed -n "s/^$1=//p" "$entry"; }
failed=0
fail() { echo "$*" >&2; failed=1; }

wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == *", \"$(key StartupWMClass)\"" ]] || fail "WM_CLASS $wm_class does not match StartupWMClass=$(key StartupWMClass)"
[[ $(key Icon) == "$id" ]] || fail "Icon=$(key Icon), not $id"
[[ -f "$root/usr/share/icons/hicolor/64x64/apps/$(key Icon).png" ]] || fail "no 64 px icon for Icon=$(key Icon)"
exit $failed
