#!/usr/bin/env python3
"""Runs every benchmark program of a build and prints one table of ratios.

Each measured benchmark BM_X is paired with its baseline BM_X_Baseline of the same
arguments, measured in the same program and run. The table gives both times, the time
ratio (measured / baseline: below 1 the measured thing is faster), and the ratio of every
counter that both report (items or bytes per second, resident bytes).

    bench/ratios.py [BUILD_DIR] [--write docs/benchmarks.md] [-- BENCHMARK_ARGS...]

BUILD_DIR defaults to build/release (a Release build). The start-up benchmark runs on a
virtual display of its own (xvfb-run), as it needs one without a window manager. The window
benchmarks run twice: on Qt's offscreen platform, and on xcb under Xvfb with openbox managing
the display (bench/with_window_manager.sh), as a user meets them; each row names its
platform. Where valgrind is installed, the instructions to idle of the program and of the
bare window (bench/startup_instructions.sh) close the table.
"""

import argparse
import datetime
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile

DISPLAYED = ("startup_bench",)  # programs that need an X display of their own
WINDOWED = ("window_bench",)  # programs run offscreen and on a managed X display
HERE = os.path.dirname(os.path.abspath(__file__))
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]
UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
RATIO_COUNTERS = ("items_per_second", "bytes_per_second", "rss_bytes")


def benchmark_programs(build_dir):
    folder = os.path.join(build_dir, "bench")
    if not os.path.isdir(folder):
        sys.exit(f"ratios: no benchmarks in {folder}; build with the tests and benchmarks on")
    names = sorted(n for n in os.listdir(folder) if n.endswith("_bench"))
    return [os.path.join(folder, n) for n in names if os.access(os.path.join(folder, n), os.X_OK)]


def platforms(program):
    """(platform, command prefix, environment) for each way the program is run."""
    name = os.path.basename(program)
    if name in DISPLAYED:
        return [(None, XVFB, {})]
    if name in WINDOWED:
        return [("offscreen", [], {"QT_QPA_PLATFORM": "offscreen"}),
                ("xcb", [*XVFB, os.path.join(HERE, "with_window_manager.sh")], {})]
    return [(None, [], {})]


def run(program, extra, prefix=(), environment=None):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = [*prefix, program, f"--benchmark_out={out.name}", "--benchmark_out_format=json", *extra]
        print(f"running {' '.join(command)}", file=sys.stderr)
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, env={**os.environ, **(environment or {})})
        return json.load(open(out.name))


def instructions(build_dir):
    """Rows of instructions to idle under callgrind, the program against the bare window."""
    script = os.path.join(HERE, "startup_instructions.sh")
    bare = os.path.join(build_dir, "bench", "startup_bare_window")
    program = os.path.join(build_dir, "ombrix")
    if not shutil.which("valgrind") or not os.access(bare, os.X_OK):
        print("ratios: no valgrind or no bare window; instructions to idle left out", file=sys.stderr)
        return []
    print(f"running {script} {bare} {program}", file=sys.stderr)
    output = subprocess.run([script, bare, program], check=True, capture_output=True, text=True).stdout
    counts = [int(line.split()[1]) for line in output.splitlines() if "instructions to idle" in line]
    return [("startup_instructions.sh (xcb)", "instructions to idle", counts[1], counts[0])]


def figures(report):
    """One entry per run name: its time in ns and its counters, the median of repetitions."""
    runs = {}
    for entry in report["benchmarks"]:
        name = entry.get("run_name", entry["name"])
        runs.setdefault(name, {"iterations": [], "median": None})
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                runs[name]["median"] = entry
        else:
            runs[name]["iterations"].append(entry)
    result = {}
    for name, found in runs.items():
        entries = [found["median"]] if found["median"] else found["iterations"]
        if any(e.get("error_occurred") for e in entries) or not entries:
            result[name] = None
            continue
        keys = [k for k in entries[0] if k in RATIO_COUNTERS]
        result[name] = {
            "time_ns": statistics.median(e["real_time"] * UNITS[e["time_unit"]] for e in entries),
            **{k: statistics.median(e[k] for e in entries) for k in keys},
        }
    return result


def pairs(program, runs):
    """(program, measured name, its figures, baseline figures) for every BM_X / BM_X_Baseline."""
    for name, baseline in runs.items():
        base, _, args = name.partition("/")
        if not base.endswith("_Baseline"):
            continue
        measured = base[: -len("_Baseline")] + ("/" + args if args else "")
        if measured in runs:
            yield program, measured, runs[measured], baseline


def show_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def table(rows):
    lines = [
        "| Program | Benchmark | Time | Baseline time | Time ratio | Counter ratios |",
        "|---|---|---|---|---|---|",
    ]
    for program, name, measured, baseline in rows:
        if measured is None or baseline is None:
            lines.append(f"| {program} | {name} | error | error | | |")
            continue
        if isinstance(measured, int):  # instruction counts
            lines.append(f"| {program} | {name} | {measured / 1e6:.1f} M instructions | "
                         f"{baseline / 1e6:.1f} M instructions | {measured / baseline:.3g}× | |")
            continue
        counters = ", ".join(
            f"{k} {measured[k] / baseline[k]:.3g}×"
            for k in RATIO_COUNTERS
            if k in measured and k in baseline and baseline[k]
        )
        ratio = measured["time_ns"] / baseline["time_ns"]
        lines.append(
            f"| {program} | `{name}` | {show_time(measured['time_ns'])} | {show_time(baseline['time_ns'])} "
            f"| {ratio:.3g}× | {counters} |"
        )
    return "\n".join(lines)


def machine():
    model, cores = platform.processor() or "unknown", os.cpu_count()
    load = " ".join(f"{figure:.2f}" for figure in os.getloadavg())
    if shutil.which("lscpu"):
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                model = line.split(":", 1)[1].strip()
    date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    return (f"{model}, {cores} logical processors, {platform.system()} {platform.release()}; run on {date}, "
            f"load average {load} (1, 5 and 15 minutes) at the end")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", nargs="?", default="build/release")
    parser.add_argument("--write", metavar="MARKDOWN", help="also write the table, with the machine, to this file")
    parser.add_argument("benchmark_args", nargs="*", help="passed to every benchmark program (after --)")
    options = parser.parse_args()

    rows = []
    for program in benchmark_programs(options.build_dir):
        for platform_name, prefix, environment in platforms(program):
            name = os.path.basename(program) + (f" ({platform_name})" if platform_name else "")
            try:
                rows.extend(pairs(name, figures(run(program, options.benchmark_args, prefix, environment))))
            except (subprocess.CalledProcessError, OSError, ValueError) as error:
                print(f"ratios: {name} failed: {error}", file=sys.stderr)
                rows.append((name, "(the program failed)", None, None))
    try:
        rows.extend(instructions(options.build_dir))
    except (subprocess.CalledProcessError, OSError, ValueError, IndexError) as error:
        print(f"ratios: startup_instructions.sh failed: {error}", file=sys.stderr)
        rows.append(("startup_instructions.sh", "(the script failed)", None, None))
    text = table(rows)
    print(text)
    if options.write:
        with open(options.write, "w", encoding="utf-8") as out:
            out.write(DOCUMENT.format(machine=machine(), table=text, build_dir=options.build_dir,
                                      document=options.write))
    if any(measured is None for _, _, measured, _ in rows):
        sys.exit(1)  # a program failed or a benchmark reported an error: the table says which


DOCUMENT = """# Benchmarks

Every figure below is a ratio measured in one run of one program: a measured thing `BM_X`
against its baseline `BM_X_Baseline` with the same arguments, medians where the program
repeats its runs. Below 1× the measured thing takes less time than its baseline; the
counter ratios compare throughput (items or bytes per second) and resident memory.

Machine: {machine}.

Made by `bench/ratios.py {build_dir} --write {document}` on a Release build.

{table}
"""


if __name__ == "__main__":
    main()
