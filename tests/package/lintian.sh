#!/usr/bin/env bash
# lintian on each built .deb; any error or warning fails (infos are listed, not fatal).
# Usage: lintian.sh DEB_DIR
set -euo pipefail
debs=("$1"/*.deb)
exec lintian --display-info --fail-on error,warning "${debs[@]}"
