#!/usr/bin/env bash
# ombrix-code's ANSI output side by side with the gradient tools people use in terminals, on
# the same text: npm's gradient-string and tinygradient (installed here, in node_modules) and
# Debian's lolcat (scripts/install-deps.sh --bench installs it, with npm). Each command runs RUNS times as a whole process;
# the table gives the median wall time and each peer's time over ombrix-code's.
# Usage: bench/peers/run.sh PATH_TO_OMBRIX_CODE [LETTERS [RUNS]]
set -euo pipefail
cli=$(realpath "$1")
letters=${2:-100000}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)

# npm, Node.js and lolcat come from Debian, through the project's install script.
"$here/../../scripts/install-deps.sh" --bench
[[ -d $here/node_modules/gradient-string && -d $here/node_modules/tinygradient ]] ||
  (cd "$here" && npm ci --no-audit --no-fund >/dev/null)
lolcat=$(command -v lolcat || echo /usr/games/lolcat)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Latin, Cyrillic, digits and blanks, as people colour them.
words='Пример gradient text 100 Привет мир '
text=$(for _ in $(seq $((letters / ${#words} + 1))); do printf '%s' "$words"; done)
printf '%s' "${text:0:letters}" >"$work/text"

# median_seconds COMMAND...: the median wall time of RUNS runs, the input from the text file;
# the clock is bash's own, read without starting a process.
median_seconds() {
  local times=() start end
  for _ in $(seq "$runs"); do
    start=${EPOCHREALTIME/[.,]/}
    "$@" <"$work/text" >"$work/out"
    end=${EPOCHREALTIME/[.,]/}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" | awk '{ printf "%.4f", $1 / 1e6 }'
}

ombrix=$(median_seconds "$cli" --format ansi --stops FF0380,00FA81)
echo "$letters letters, median of $runs runs"
printf '%-16s %10s %10s\n' tool seconds ratio
printf '%-16s %10s %10s\n' ombrix-code "$ombrix" 1
for peer in gradient-string tinygradient lolcat; do
  case $peer in
    gradient-string) seconds=$(median_seconds node "$here/gradient_string.mjs" '#FF0380' '#00FA81' --color=16m) ;;
    tinygradient) seconds=$(median_seconds node "$here/tinygradient.mjs" '#FF0380' '#00FA81') ;;
    lolcat) seconds=$(median_seconds "$lolcat" --force --truecolor) ;;
  esac
  printf '%-16s %10s %10s\n' "$peer" "$seconds" "$(awk -v a="$seconds" -v b="$ombrix" 'BEGIN { printf "%.0f", a / b }')"
done
