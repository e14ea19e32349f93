#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing Ombrix need; with the
# argument "bench", those of the benchmarks too.
# Does nothing when they are all present; uses sudo when not run as root.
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
  dbus at-spi2-core python3-pyatspi python3-gi gir1.2-atspi-2.0
  libreoffice-writer-nogui chromium tmux shellcheck
)
# "install-deps.sh bench": also what the benchmarks need (callgrind's counts, the peers); npm
# from Debian only where no npm is there (another Node.js's npm conflicts with Debian's).
if [[ ${1:-} == bench ]]; then
  packages+=(valgrind bc lolcat)
  command -v npm >/dev/null || packages+=(npm)
fi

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

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || {
    echo "install-deps.sh: not root and no sudo: run it as root (or install sudo) to install: ${missing[*]}" >&2
    exit 1
  }
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
