#!/usr/bin/env bash
# Runs the random user (ombrix_monkey) against the windows: N seeded actions for each of K
# seeds from S on, each action checked as it goes (the program answers, no error box, no
# sanitizer report, the code box, copies and preview pages equal to ombrix-code's output for
# the window's state). The default browser is a recording script in a home of the run's own.
# A fault prints its seed and action; the same seed and number of actions replay it exactly
# (--verbose lists every action on the way).
# Usage: monkey.sh PATH_TO_OMBRIX_MONKEY PATH_TO_OMBRIX_CODE [--seed S] [--actions N] [--seeds K] [--verbose]
#   (under a display and a session bus; without them it starts its own, which end with it)
set -euo pipefail
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
  exec dbus-run-session -- bash "$0" "$@"
fi
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
monkey=$(realpath "$1") code=$(realpath "$2")
shift 2
seed=1 actions=1000 seeds=1 verbose=()
while (($#)); do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --actions) actions=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --verbose) verbose=(--verbose); shift ;;
    *) e2e_fail "unknown option $1" ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
use_recording_browser "$work"
export QT_QPA_PLATFORM=xcb
start_window_manager

total_actions=0 total_checks=0 total_compared=0 faults=0
for ((s = seed; s < seed + seeds; ++s)); do
  status=0
  "$monkey" --seed "$s" --actions "$actions" --code "$code" --opened "$work/opened" "${verbose[@]}" \
    >"$work/run.log" 2>"$work/errors.log" || status=$?
  [[ ${#verbose[@]} -eq 0 ]] || cat "$work/run.log"
  summary=$(grep -E '^seed [0-9]+: [0-9]+ actions' "$work/run.log" || true)
  echo "${summary:-seed $s: no summary (status $status)}"
  read -r _ _ done_actions _ done_checks _ _ _ done_compared _ <<<"${summary:-x x 0 x 0 x x x (0 x}"
  done_compared=${done_compared#(}
  total_actions=$((total_actions + done_actions)) total_checks=$((total_checks + done_checks))
  total_compared=$((total_compared + done_compared))
  if ((status != 0)) || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/errors.log"; then
    faults=$((faults + 1))
    grep -vE '^(QStandardPaths|qt\.|This plugin)' "$work/errors.log" | head -n 60 >&2
    echo "replay: $0 $monkey $code --seed $s --actions $actions --verbose" >&2
  fi
  rm -f "$work/opened"
done
echo "monkey: $seeds seeds from $seed, $total_actions actions, $total_checks checks" \
  "($total_compared outputs compared with ombrix-code's), $faults faults"
((faults == 0))
