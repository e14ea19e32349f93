#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing Ombrix need.
# Does nothing when they are all present; uses sudo when not run as root.
#   --bench  also what the benchmarks need (callgrind's counts, the peers)
#   --web    the WebAssembly build's instead (scripts/web.sh): emscripten, binaryen, Node, npm,
#            and ICU's tools for cutting its data
set -euo pipefail

# Names that Debian 12 and 13 (and Ubuntu 24.04) all have: no version in a name.
packages=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libglib2.0-dev libjpeg-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xclip xdotool xdg-utils fonts-dejavu-core fonts-liberation
  g++-mingw-w64-x86-64
  clang libclang-rt-dev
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
case ${1:-} in
  --web) packages=(emscripten binaryen nodejs npm icu-devtools dpkg-dev gettext chromium) ;;
  # npm from Debian only where no npm is there (another Node.js's npm conflicts with Debian's).
  --bench)
    packages+=(valgrind bc lolcat)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  "") ;;
  *) echo "install-deps.sh: unknown argument '$1' (--bench or --web)" >&2; exit 2 ;;
esac

# The releases whose package names the list above was checked against; elsewhere, say so once.
# shellcheck source=/dev/null
release=$( (. /etc/os-release && echo "${ID:-unknown} ${VERSION_ID:-}") 2>/dev/null || echo unknown)
case $release in
  "debian 12" | "debian 13" | "ubuntu 24.04") ;;
  *) echo "install-deps.sh: '$release' is not a release it knows (Debian 12 or 13, Ubuntu 24.04): package names may differ." >&2 ;;
esac
command -v apt-get >/dev/null || {
  echo "install-deps.sh: no apt-get here: install the packages that README.md lists with this system's own tool." >&2
  exit 1
}

# A package is there when it is installed, or when an installed one provides it (a Node
# from elsewhere that brings its own npm).
provided=" $(dpkg-query -W -f='${Provides}, ' 2>/dev/null || true) "
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" || $provided == *" $p,"* || $provided == *" $p "* ]] || missing+=("$p")
done

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || {
    [[ ${#missing[@]} -eq 0 ]] && exit 0
    echo "install-deps.sh: not root and no sudo: run it as root (or install sudo) to install: ${missing[*]}" >&2
    exit 1
  }
  sudo=(sudo)
fi
# The Windows and web builds take ICU from Debian's source package: apt needs its source lines.
"$(dirname "$0")/enable-deb-src.sh"
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
