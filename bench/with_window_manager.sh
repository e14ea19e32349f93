#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on the X display of DISPLAY (an Xvfb of xvfb-run's) with openbox managing
# it, as the end-to-end tests start it, and Qt on the xcb platform; the window manager ends
# with the command. bench/ratios.py runs the window benchmarks through it:
#   xvfb-run -a bench/with_window_manager.sh build/release/bench/window_bench
set -euo pipefail
for tool in openbox xprop setxkbmap; do
    command -v "$tool" >/dev/null || { echo "with_window_manager: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
# shellcheck source=../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"
open_session
start_window_manager
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
