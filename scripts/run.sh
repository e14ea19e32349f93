#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts Ombrix.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/release/ombrix "$@"
