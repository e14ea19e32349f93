#!/usr/bin/env bash
# Runs one of the web tests with node's test runner, once scripts/web.sh has built the web
# target; ends with 77 (ctest's skip) when it has not, and installs the test tools when
# they are missing. Usage: run.sh TEST_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${OMBRIX_WEB_BUILD:?}
if ! compgen -G "$build/ombrix-*.tgz" >/dev/null || [[ ! -f $build/site/index.html ]]; then
  echo "skipped: no web build in $build; scripts/web.sh makes it"
  exit 77
fi
[[ -d $here/node_modules/playwright-core && -d $here/node_modules/typescript ]] || (cd "$here" && npm ci --no-audit --no-fund --silent)
exec node --test --test-reporter=tap "$here/$1"
