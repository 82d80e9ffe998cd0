#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Runs Rallo's benchmarks and writes their table to bench/results/.

The rules' micro-benchmarks (Google Benchmark), then the real Form1 and a
baseline window side by side, each in its own Xvfb, for several runs; every
figure is the median of the runs, and the ratio is Rallo's over the baseline's.
Then the browser edition in headless chromium (bench/browser.py), against the
Qt window's figures of the same run; --browser-only runs that part alone.
Usage: bench/run.py [--runs N] [--seconds S] [--short-seconds S] [--browser-only]"""
import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from harness.platforms.xserver import XServer  # noqa: E402

BUILD = os.path.join(ROOT, "build", "bench", "bench")
LAUNCH = os.path.join(ROOT, "bench", "launch.py")
PAGE = os.path.join(ROOT, "build", "web", "window", "web", "rallo.html")
TEST_PAGE = os.path.join(ROOT, "build", "web", "tests", "window", "web", "rallo_test_page.html")


def cpu_model():
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown"


def micro():
    out = subprocess.run(
        [os.path.join(BUILD, "rules_benchmark"), "--benchmark_format=json",
         "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    return {b["run_name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"]
            if b.get("aggregate_name") == "median"}


def probe(program, seconds, slow_downs):
    """One probe's figures, in an X server of its own."""
    with XServer() as server:
        out = subprocess.run([LAUNCH, os.path.join(BUILD, program), str(seconds), str(slow_downs)],
                             env=server.environment, check=True, capture_output=True, text=True).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines() if line.strip())}


def window(runs, configs):
    """Median of each figure per program and configuration."""
    samples = {}
    for run in range(runs):
        for name, seconds, slow_downs in configs:
            print(f"run {run + 1}/{runs}: {name}, {seconds} s", file=sys.stderr, flush=True)
            with ThreadPoolExecutor(2) as pool:
                results = dict(zip(("rallo", "baseline"),
                                   pool.map(lambda p: probe(p, seconds, slow_downs), ("rallo-probe", "baseline-probe"))))
            for program, figures in results.items():
                for key, value in figures.items():
                    samples.setdefault((program, name, key), []).append(value)
    return {key: statistics.median(values) for key, values in samples.items()}


def browser(runs, seconds):
    out = subprocess.run([sys.executable, os.path.join(ROOT, "bench", "browser.py"), PAGE, TEST_PAGE,
                          "--runs", str(runs), "--seconds", str(seconds)], check=True, capture_output=True,
                         text=True).stdout
    return json.loads(out)


def browser_table(b, qt_cpu):
    lines = ["| figure | visible | unfocused | hidden | target |", "|---|---|---|---|---|"]
    for label, key, target in (("Timer1 steps/s", "timer1", "64.0 ± 0.2"), ("Timer2 steps/s", "timer2", "64.0 ± 0.2"),
                               ("tick lateness p50 (ms)", "p50", ""), ("tick lateness p99 (ms)", "p99", "≤ 3"),
                               ("tick lateness max (ms)", "max", "")):
        lines.append(f"| {label} | " + " | ".join(f"{b[f'{state}_{key}']:.4g}" for state in
                                                  ("visible", "unfocused", "hidden")) + f" | {target} |")
    qt = f"{qt_cpu:.4g}" if qt_cpu is not None else "n/a"
    lines += ["", "| figure | value | target |", "|---|---|---|",
              f"| navigation to first painted frame (ms) | {b['first_frame_ms']:.4g} | ≤ 300 |",
              f"| page size (KB) | {b['page_bytes'] / 1024:.1f} | about 140 |",
              f"| page size gzipped (KB) | {b['page_gzipped_bytes'] / 1024:.1f} | < 60 |",
              f"| main thread CPU, share of one core | {b['cpu_share']:.4g} | ≤ the Qt window's ({qt}) |",
              f"| the same for the baseline page | {b['baseline_cpu_share']:.4g} | |"]
    return "\n".join(lines)


def table(rows):
    lines = ["| figure | Rallo | baseline | ratio | target |", "|---|---|---|---|---|"]
    for figure, rallo, baseline, target in rows:
        ratio = f"{rallo / baseline:.2f}" if baseline else "n/a"
        lines.append(f"| {figure} | {rallo:.4g} | {baseline:.4g} | {ratio} | {target} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=int, default=60, help="length of the 1 ms runs")
    parser.add_argument("--short-seconds", type=int, default=20,
                        help="length of the 11 and 21 ms runs and of each browser run")
    parser.add_argument("--browser-only", action="store_true", help="only the browser edition")
    args = parser.parse_args()

    if args.browser_only:
        print(browser_table(browser(args.runs, args.short_seconds), None))
        return

    m = micro()
    configs = [("1 ms", args.seconds, 0), ("11 ms", args.short_seconds, 1), ("21 ms", args.short_seconds, 2)]
    w = window(args.runs, configs)
    b = browser(args.runs, args.short_seconds)

    def fig(program, config, key):
        return w[(program, config, key)]

    def row(label, config, key, target, scale=1.0):
        return (label, fig("rallo", config, key) * scale, fig("baseline", config, key) * scale, target)

    rows = [
        row("Timer1 steps/s at 1 ms", "1 ms", "timer1_steps_per_second", "64.0 ± 0.2"),
        row("Timer2 steps/s at 1 ms", "1 ms", "timer2_steps_per_second", "64.0 ± 0.2"),
        row("Timer1 steps/s at 11 ms (one Slow Ball Down)", "11 ms", "timer1_steps_per_second", "64.0 ± 0.2"),
        row("Timer1 steps/s at 21 ms (two Slow Ball Down)", "21 ms", "timer1_steps_per_second", "32.0 ± 0.1"),
        row(f"Timer1 ticks in {args.seconds} s at 1 ms", "1 ms", "timer1_ticks",
            "3840 ± 2" if args.seconds == 60 else "64 per s"),
        row("tick lateness p50 (ms)", "1 ms", "lateness_p50_ms", ""),
        row("tick lateness p99 (ms)", "1 ms", "lateness_p99_ms", "≤ 2"),
        row("tick lateness max (ms)", "1 ms", "lateness_max_ms", ""),
        row("CPU, share of one core", "1 ms", "cpu_share", "≤ 0.4 × baseline"),
        row("peak resident memory (MiB)", "1 ms", "peak_rss_kib", "≤ 1.1 × baseline", 1 / 1024),
        row("exec to first painted frame (ms)", "1 ms", "exec_to_first_frame_ms", "≤ 1.2 × baseline"),
        row("mouse move to painted frame, p50 (ms)", "1 ms", "mouse_to_frame_p50_ms", "within one frame (15.6)"),
        row("mouse move to painted frame, max (ms)", "1 ms", "mouse_to_frame_max_ms", "within one frame (15.6)"),
        row("allocations per tick (operator new)", "1 ms", "allocations_per_tick", ""),
    ]
    plain = m["BM_MoveBallPlainFloats"]
    rules = [
        f"| MoveBall on the stand-alone field | {m['BM_MoveBall']:.2f} | ≤ 5 |",
        f"| the same twelve steps on plain floats | {plain:.2f} | |",
        f"| field interface cost (ratio) | {m['BM_MoveBall'] / plain:.2f} | ≤ 2 |",
        f"| MoveComputerPaddle | {m['BM_MoveComputerPaddle']:.2f} | |",
        f"| StartRally (with the clock reseed) | {m['BM_StartRally']:.1f} | |",
    ]
    today = datetime.date.today().isoformat()
    report = "\n".join([
        f"# Rallo benchmarks, {today}",
        "",
        f"Machine: {os.cpu_count()} cores, {cpu_model()}; {platform.system()} {platform.release()}.",
        f"Window figures: median of {args.runs} runs, each in its own Xvfb, Rallo and the baseline side by side;"
        f" 1 ms runs last {args.seconds} s, 11 and 21 ms runs {args.short_seconds} s, after 1 s of warm-up.",
        "",
        "## Rules (ns per call, median of 5 repetitions)",
        "",
        "| benchmark | ns | target |",
        "|---|---|---|",
        *rules,
        "",
        "## Window against the baseline",
        "",
        table(rows),
        "",
        "## Browser edition",
        "",
        f"Debian's chromium, headless, a viewport at device pixel ratio 1; median of {args.runs} runs of"
        f" {args.short_seconds} s in each state. Steps and lateness on the test page's counters; CPU from"
        " chromium's task time on the page's main thread; the baseline page moves a box at every tick of two"
        " worker-paced timers.",
        "",
        browser_table(b, w[("rallo", "1 ms", "cpu_share")]),
        "",
    ])
    os.makedirs(os.path.join(ROOT, "bench", "results"), exist_ok=True)
    path = os.path.join(ROOT, "bench", "results", f"{today}.md")
    with open(path, "w") as out:
        # The results file carries the project's licence like every other.
        out.write("<!-- SPDX-FileCopyrightText: 2026 the Rallo developers -->\n"
                  "<!-- SPDX-License-Identifier: MIT -->\n\n" + report)
    print(report)
    print(f"written to {os.path.relpath(path, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
