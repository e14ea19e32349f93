#!/bin/sh
# SPDX-License-Identifier: MIT
# Instructions to idle: runs each program given under callgrind on a virtual display of its
# own, waits until it is idle (less than a tenth of a second of processor time in two
# seconds), dumps its counts, and prints the total of each, then each against the first.
#   bench/startup_instructions.sh build/release/bench/startup_bare_window build/release/ombrix
# Needs valgrind, bc and Xvfb. KEEP=FOLDER keeps each program's inclusive profile there.
set -eu
for tool in valgrind callgrind_control callgrind_annotate xvfb-run bc; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "startup_instructions.sh: $tool not found: scripts/install-deps.sh --bench installs it" >&2; exit 1; }
done
[ $# -gt 0 ] || { echo "usage: $0 BASELINE_PROGRAM PROGRAM..." >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
first=""
for program in "$@"; do
    name=$(basename "$program")
    # shellcheck disable=SC2016 # the inner script expands its own arguments
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        # A program that ends (or that valgrind cannot start) ends the count at once.
        gone() { echo "startup_instructions.sh: $2 ended under valgrind before it was idle" >&2; exit 1; }
        ticks() { awk "{ print \$14 + \$15 }" "/proc/$1/stat" 2>/dev/null || gone "$@"; }
        valgrind --tool=callgrind --callgrind-out-file="$1/$2.%p" "$3" >/dev/null 2>&1 &
        pid=$!
        sleep 2
        before=$(ticks "$pid" "$2") || exit 1
        for _ in $(seq 60); do
            sleep 2
            now=$(ticks "$pid" "$2") || exit 1
            [ $((now - before)) -ge 10 ] || break
            before=$now
        done
        callgrind_control -d "$pid" >/dev/null 2>&1
        while [ ! -s "$1/$2.$pid.1" ]; do kill -0 "$pid" 2>/dev/null || gone "$pid" "$2"; sleep 0.2; done
        sleep 0.5
        kill "$pid"; wait "$pid" 2>/dev/null || true' sh "$out" "$name" "$program"
    dump=$(ls "$out/$name".*.1)
    total=$(sed -n 's/^summary: //p' "$dump")
    [ -n "$first" ] || first=$total
    echo "$name: $total instructions to idle ($(echo "scale=3; $total / $first" | bc)x the first)"
    if [ -n "${KEEP:-}" ]; then
        cp "$dump" "$KEEP/$name.callgrind"
        callgrind_annotate --inclusive=yes "$dump" >"$KEEP/$name.txt" 2>/dev/null
    fi
done
