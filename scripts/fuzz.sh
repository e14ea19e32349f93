#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs them for as long as one likes.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  how long each target runs (default 60)
#   TARGET   a folder name of fuzz/corpus/ (default: every one of them, each a target of its own)
# Each target runs on FUZZ_JOBS processes (default 3; the machine may be shared) and reports
# its executions. New inputs go to build/fuzz/fuzz/found/TARGET, findings (crashes, leaks,
# out-of-memory, mismatches with a model) to build/fuzz/fuzz/artifacts/TARGET, logs to
# build/fuzz/fuzz/logs/TARGET; the committed seeds in fuzz/corpus/TARGET are only read.
# FUZZ_RUNS=N runs each target for N executions in all (shared among its processes) instead of
# for a time. Exits 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[[ $# -gt 0 ]] && shift
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for corpus in fuzz/corpus/*/; do
    targets+=("$(basename "$corpus")")
  done
fi
jobs=${FUZZ_JOBS:-3}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BUILD_JOBS:-4}"

root=$PWD
out=$root/build/fuzz/fuzz
failed=()
for target in "${targets[@]}"; do
  [[ -x "$out/fuzz_$target" ]] || { echo "no such fuzz target: $target" >&2; exit 2; }
  found=$out/found/$target artifacts=$out/artifacts/$target logs=$out/logs/$target
  mkdir -p "$found" "$artifacts" "$logs"
  rm -f "$logs"/fuzz-*.log
  if [[ -n ${FUZZ_RUNS:-} ]]; then
    limit=(-runs=$(( (FUZZ_RUNS + jobs - 1) / jobs )))
    echo "== $target: $FUZZ_RUNS executions on $jobs processes"
  else
    limit=(-max_total_time="$seconds")
    echo "== $target: ${seconds}s on $jobs processes"
  fi
  start=$SECONDS
  (cd "$logs" && "$out/fuzz_$target" -jobs="$jobs" -workers="$jobs" "${limit[@]}" \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$found" "$root/fuzz/corpus/$target" \
      >/dev/null 2>&1) || true
  runs=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' "$logs"/fuzz-*.log)
  echo "   $runs executions in $((SECONDS - start))s"
  if grep -q -E 'ERROR: |SUMMARY: |^check failed' "$logs"/fuzz-*.log; then
    failed+=("$target")
    grep -h -E '^(SUMMARY: |check failed|.*differs at byte|.*ERROR: libFuzzer)|Test unit written to' \
      "$logs"/fuzz-*.log | sort -u | sed 's/^/   /'
  fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "findings in: ${failed[*]}" >&2; exit 1; }
