#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing Ombrix need.
# Does nothing when they are all present; uses sudo when not run as root.
# With --web, the WebAssembly build's instead (scripts/web.sh): emscripten, binaryen, Node,
# npm, and ICU's tools for cutting its data.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libglib2.0-dev libjpeg-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xclip xdotool xdg-utils fonts-dejavu-core fonts-liberation
  g++-mingw-w64-x86-64
  clang libclang-rt-14-dev
  openbox x11-utils x11-xkb-utils imagemagick
  dpkg-dev fakeroot file lintian appstream desktop-file-utils groff-base man-db
  bash-completion
  libicu-dev unicode-data
  gettext
  wine64 wine
  g++-mingw-w64-x86-64-posix icu-devtools
  dbus at-spi2-core python3-pyatspi python3-gi gir1.2-atspi-2.0
  orca speech-dispatcher speech-dispatcher-audio-plugins
  libreoffice-writer-nogui chromium tmux shellcheck
  python3-cffi
)
web_packages=(emscripten binaryen nodejs npm icu-devtools dpkg-dev gettext chromium)
[[ ${1:-} == --web ]] && packages=("${web_packages[@]}")

# A package is there when it is installed, or when an installed one provides it (a Node
# from elsewhere that brings its own npm).
provided=$(dpkg-query -W -f='${Provides}\n' 2>/dev/null | tr ',' '\n' | sed -E 's/^ *([^ ]+).*/\1/' | sort -u)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || grep -qxF "$p" <<<"$provided" || missing+=("$p")
done
# The Windows and web builds take ICU from Debian's source package: apt needs its source lines.
"$(dirname "$0")/enable-deb-src.sh"
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
