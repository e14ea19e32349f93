#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""ombrix.gradient() against the C call it makes, in one process and run: BM_PythonGradient<Text>
turns a str of N letters into the str of its HTML gradient; its _Baseline is the bare
ombrix_generate() and ombrix_free() on the text already in UTF-8, through cffi. Each keeps
its latest result until the next is made, as a program holding its output does: freed at once,
the C block would be reused by malloc without a page fault, which no real caller sees. Latin
texts give an output all in ASCII; Mixed ones (Latin and Cyrillic) make Python decode UTF-8
into a str of two bytes a character, which costs more than the gradient itself.

Speaks as much of Google Benchmark's command line as bench/ratios.py and the smoke test use:
--benchmark_min_time=SECONDS, --benchmark_out=FILE, --benchmark_out_format=json.
"""
import json
import sys
import time

import ombrix

STOPS = ["FF0380", "0AABFF", "00FA81"]
# Words of 18 letters each.
WORDS = {"Latin": "Gradient, colours ", "Mixed": "Gradient \u0433\u0440\u0430\u0434\u0438\u0435\u0301\u043D\u0442 "}
LETTERS_IN_WORD = 18


def sample(letters, kind="Mixed"):
    return WORDS[kind] * -(-letters // LETTERS_IN_WORD)


def through_python(text):
    return lambda: ombrix.gradient(text, stops=STOPS)


def bare_c_call(text):
    ffi, lib = ombrix._ffi, ombrix._lib
    utf8 = text.encode()
    c_stops = ffi.new("ombrix_stop[]", [(int(s, 16), 0) for s in STOPS])
    settings = ffi.new("ombrix_settings *", {"size": ffi.sizeof("ombrix_settings"), "stops": c_stops, "stop_count": 3})
    out, length = ffi.new("char **"), ffi.new("size_t *")
    held = [ffi.NULL]

    def call(_stops=c_stops):  # keeps the stops alive while the settings point at them
        if lib.ombrix_generate(utf8, len(utf8), settings, out, length, ffi.NULL) != lib.OMBRIX_OK:
            raise RuntimeError("refused")
        lib.ombrix_free(held[0])
        held[0] = out[0]
    return call


def measure(name, letters, work, min_time):
    held = work()  # once before the clock, as Google Benchmark warms up
    iterations, elapsed = 0, 0.0
    while elapsed < min_time or iterations < 3:
        start = time.perf_counter()
        held = work()
        elapsed += time.perf_counter() - start
        iterations += 1
    per_run = elapsed / iterations
    del held
    return {"name": f"{name}/{letters}", "run_name": f"{name}/{letters}", "run_type": "iteration",
            "iterations": iterations, "real_time": per_run * 1e9, "cpu_time": per_run * 1e9, "time_unit": "ns",
            "items_per_second": letters / per_run}


def main(argv):
    options = dict(a[2:].split("=", 1) for a in argv if a.startswith("--benchmark_") and "=" in a)
    min_time = float(options.get("benchmark_min_time", "0.5").rstrip("s"))
    results = []
    for kind in WORDS:
        for letters in (1000, 1000000):
            text = sample(letters, kind)
            results.append(measure(f"BM_PythonGradient{kind}", letters, through_python(text), min_time))
            results.append(measure(f"BM_PythonGradient{kind}_Baseline", letters, bare_c_call(text), min_time))
    for r in results:
        print(f"{r['name']:<40} {r['real_time'] / 1e6:10.3f} ms {r['iterations']:8d}")
    if "benchmark_out" in options:
        with open(options["benchmark_out"], "w", encoding="utf-8") as out:
            json.dump({"context": {"executable": "python_bench"}, "benchmarks": results}, out)


if __name__ == "__main__":
    main(sys.argv[1:])
