#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Runs Rallo's benchmarks and writes their table to bench/results/.

The rules' micro-benchmarks (Google Benchmark), then the real Form1 and a
baseline window side by side, each in its own Xvfb, for several runs; every
figure is the median of the runs, and the ratio is Rallo's over the baseline's.
Then the browser edition in headless chromium (bench/browser.py), against its
baseline pages in the same run; --browser-only runs that part alone and writes
it to a file of its own, DATE-browser.md.
Usage: bench/run.py [--runs N] [--seconds S] [--short-seconds S] [--browser-only] [--also NAME=PAGE]"""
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


def browser(runs, seconds, also):
    command = [sys.executable, os.path.join(ROOT, "bench", "browser.py"), PAGE, TEST_PAGE, "--runs", str(runs),
               "--seconds", str(seconds)]
    for page in also:
        command += ["--also", page]
    return json.loads(subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout)


BROWSER_PAGES = {"css": "one box moved by a CSS animation, no script", "canvas": "the minimal canvas page",
                 "page": "**Rallo's page**"}
BROWSER_CPU_TARGETS = {1: "≤ 0.75", 2: "≤ 0.85"}
BROWSER_LATENESS_TARGETS = {1: "≤ 2", 2: "≤ 3"}


def browser_report(b, runs, seconds):
    """The browser edition's section: how it was measured and its tables."""
    ratios = (1, 2)
    cpu = ["| page | " + " | ".join(f"dpr {r} (cores) | ÷ canvas" for r in ratios) + " | target (÷ canvas) |",
           "|---|" + "---|---|" * len(ratios) + "---|"]
    for name in b["pages"]:
        cells = []
        for r in ratios:
            value = b[f"cpu_{name}_{r}"]
            cells += [f"{value:.3f}", f"{value / b[f'cpu_canvas_{r}']:.2f}"]
        target = ", ".join(f"{BROWSER_CPU_TARGETS[r]} at dpr {r}" for r in ratios) if name == "page" else ""
        cpu.append(f"| {BROWSER_PAGES.get(name, name)} | " + " | ".join(cells) + f" | {target} |")
    pacing = ["| dpr | busy cores | state | Timer1 steps/s | Timer2 steps/s | lateness p50 | p99 | max (ms) | target |",
              "|---|---|---|---|---|---|---|---|---|"]
    for r in ratios:
        for load in (0, b["load"]):
            for state in ("visible", "unfocused", "hidden"):
                figures = [b[f"{state}_{figure}_{r}_{load}"] for figure in ("timer1", "timer2", "p50", "p99", "max")]
                pacing.append(f"| {r} | {load} | {state} | " + " | ".join(f"{value:.2f}" for value in figures) +
                              f" | 64.0 ± 0.2 steps/s, p99 {BROWSER_LATENESS_TARGETS[r]} |")
    # Where the time goes: the threads that took a hundredth of a core or
    # more, by process kind and name, for Rallo's page and the canvas page.
    columns = [(name, r) for r in ratios for name in ("canvas", "page")]
    threads = {key.split("_", 3)[3] for key in b if key.startswith("threads_")}
    used = lambda name, r, thread: b.get(f"threads_{name}_{r}_{thread}", 0)  # noqa: E731
    threads = sorted((thread for thread in threads if any(used(*column, thread) >= 0.01 for column in columns)),
                     key=lambda thread: -used("page", ratios[-1], thread))
    profile = ["| process: thread | " + " | ".join(f"{'Rallo' if name == 'page' else name}, dpr {r}"
                                                   for name, r in columns) + " |",
               "|---|" + "---|" * len(columns)]
    for thread in threads:
        profile.append(f"| {thread} | " + " | ".join(f"{used(*column, thread):.3f}" for column in columns) + " |")
    pointer = ["| dpr | p50 | p99 | max (ms) | target |", "|---|---|---|---|---|"]
    for r in ratios:
        pointer.append(f"| {r} | {b[f'latency_p50_{r}']:.2f} | {b[f'latency_p99_{r}']:.2f} | "
                       f"{b[f'latency_max_{r}']:.2f} | p99 ≤ 15.6 (one tick) |")
    return "\n".join([
        f"{b['chromium']}, headless (software compositing, no GPU), one browser for the whole run; every"
        f" figure the median of {runs} runs, each page in turn within a run.",
        "",
        f"CPU: the user and system time of every chromium process (the browser and all its descendants, from"
        f" /proc/PID/stat) over {seconds} s with one page open, visible and focused, after 2 s of warm-up. The"
        " minimal canvas page moves a box of the ball's size at each tick of two worker-paced timers, painted in"
        " requestAnimationFrame on a backing store at the device's resolution; the CSS page only moves such a"
        " box with a CSS animation, the floor of producing frames.",
        "",
        *cpu,
        "",
        "Where the time goes, in cores: each thread's CPU over the same windows.",
        "",
        *profile,
        "",
        f"Pacing: the test page's counters in its worker, over {seconds} s after 1 s of warm-up: visible, visible"
        " but unfocused (in a frame beside a focused text field), hidden (a tab in front); unloaded and with"
        f" {b['load']} `yes` processes busy beside it. Lateness is the ball timer's, ms from a tick's deadline"
        " to its firing.",
        "",
        *pacing,
        "",
        "Pointer: ms from a move's input (its event's time stamp) to the end of its painting in the worker,"
        " after which the compositor shows it at its next frame; 300 moves at about 30 a second.",
        "",
        *pointer,
        "",
        "| figure | value | target |",
        "|---|---|---|",
        f"| navigation to first painted frame (ms) | {b['first_frame_ms']:.4g} | ≤ 300 |",
        f"| page size (KB) | {b['page_bytes'] / 1024:.1f} | |",
        f"| page size gzipped (KB) | {b['page_gzipped_bytes'] / 1024:.1f} | < 60 |",
    ])


def machine():
    return f"Machine: {os.cpu_count()} cores, {cpu_model()}; {platform.system()} {platform.release()}."


def write(name, report):
    os.makedirs(os.path.join(ROOT, "bench", "results"), exist_ok=True)
    path = os.path.join(ROOT, "bench", "results", name)
    with open(path, "w") as out:
        # The results file carries the project's licence like every other.
        # REUSE-IgnoreStart: these are the results file's tags, not this file's
        out.write("<!-- SPDX-FileCopyrightText: 2026 the Rallo developers -->\n"
                  "<!-- SPDX-License-Identifier: MIT -->\n\n" + report)
        # REUSE-IgnoreEnd
    print(report)
    print(f"written to {os.path.relpath(path, ROOT)}", file=sys.stderr)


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
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PAGE",
                        help="another page whose CPU the browser part measures beside Rallo's")
    args = parser.parse_args()
    today = datetime.date.today().isoformat()

    if args.browser_only:
        b = browser(args.runs, args.short_seconds, args.also)
        write(f"{today}-browser.md", "\n".join([f"# Rallo in the browser, {today}", "", machine(), "",
                                                browser_report(b, args.runs, args.short_seconds), ""]))
        return

    m = micro()
    configs = [("1 ms", args.seconds, 0), ("11 ms", args.short_seconds, 1), ("21 ms", args.short_seconds, 2)]
    w = window(args.runs, configs)
    b = browser(args.runs, args.short_seconds, args.also)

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
    report = "\n".join([
        f"# Rallo benchmarks, {today}",
        "",
        machine(),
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
        browser_report(b, args.runs, args.short_seconds),
        "",
    ])
    write(f"{today}.md", report)


if __name__ == "__main__":
    main()
