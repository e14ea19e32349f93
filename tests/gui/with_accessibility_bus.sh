#!/bin/sh
# Runs a test program on the X11 platform (Xvfb) in a D-Bus session of its own with an
# accessibility bus, so that Qt's accessibility bridge comes up and events reach the test.
# Usage: with_accessibility_bus.sh PROGRAM [ARGUMENTS...]
set -eu
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! command -v dbus-run-session >/dev/null; then
  echo "skipped: at-spi2-core or dbus is missing; scripts/install-deps.sh installs them"
  exit 0
fi
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# shellcheck disable=SC2016 # expanded by the inner shell
exec dbus-run-session -- sh -c '
  "$0" & bus=$!
  status=0
  xvfb-run -a "$@" || status=$?
  kill "$bus"
  exit "$status"' "$launcher" "$@"
