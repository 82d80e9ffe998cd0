#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser edition's figures, in Debian's headless chromium as a player's
browser runs it (frames at its own pace, timers throttled as usual), at device
pixel ratios 1 and 2:

- what a player's machine pays: the CPU of every chromium process (the sum
  of utime and stime in /proc/PID/stat over the browser and all its
  descendants, and by thread, where the time goes) over SECONDS with one
  page open, for the page and, in the
  same run and in turn with it, two baselines: a minimal canvas page that
  moves a box of the ball's size at each tick of two worker-paced timers,
  painted in requestAnimationFrame on a backing store at the device's
  resolution (about the least a canvas page can do 64 times a second), and a
  page that only moves such a box with a CSS
  animation, no script at all (the floor of producing frames); figures as
  ratios to the minimal canvas page;
- steps a second of each game timer and the ball timer's tick lateness (p50,
  p99, max: ms from a tick's deadline to its firing), on the test page's
  counters, visible, visible but unfocused (in a frame beside a focused text
  field) and hidden in a background tab, unloaded and with LOAD busy
  processes beside it;
- the time from a pointer move's input (its event's time stamp) to the end
  of its painting in the worker, after which the compositor shows it at its
  next frame (p50, p99, max);
- the time from navigation to the first painted frame, and the page's size.

Prints the figures as one JSON object (medians of RUNS runs).
Usage: bench/browser.py PAGE TEST_PAGE [--runs N] [--seconds S] [--load N] [--also NAME=PAGE]"""
import argparse
import contextlib
import gzip
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from harness.platforms import chromium, pageserver  # noqa: E402

WIDTH, HEIGHT = 1016, 741
RATIOS = (1, 2)
STATES = ("visible", "unfocused", "hidden")
CANVAS_PAGE = """<!doctype html><title>minimal canvas</title><body style="margin:0">
<canvas id="field" style="width: 1016px; height: 741px"></canvas><script>
const canvas = document.getElementById('field'), ratio = devicePixelRatio;
canvas.width = Math.round(1016 * ratio);
canvas.height = Math.round(741 * ratio);
const context = canvas.getContext('2d', {alpha: false});
context.scale(ratio, ratio);
context.fillRect(0, 0, 1016, 741);
let x = 0, y = 0, frame = false;
const worker = new Worker(URL.createObjectURL(new Blob([
  'onmessage = e => setTimeout(() => postMessage(e.data), e.data[1]);'], {type: 'text/javascript'})));
const period = 15.625, start = performance.now(), next = [start + period, start + period];
function arm(timer) { worker.postMessage([timer, Math.max(0, Math.ceil(next[timer] - performance.now()))]); }
worker.onmessage = e => {
  const timer = e.data[0], now = performance.now();
  if (now >= next[timer]) {
    next[timer] += period;
    if (timer === 0) { x = (x + 18) % 980; y = (y + 17) % 700; }
    if (!frame) { frame = true; requestAnimationFrame(paint); }
  }
  arm(timer);
};
let drawn = [0, 0];
function paint() {
  frame = false;
  context.fillStyle = '#000'; context.fillRect(drawn[0], drawn[1], 32, 32);
  context.fillStyle = '#c0c0c0'; context.fillRect(x, y, 32, 32);
  drawn = [x, y];
}
arm(0); arm(1);
</script></body>"""
CSS_PAGE = """<!doctype html><title>CSS animation</title><style>
body { margin: 0; width: 1016px; height: 741px; background: #000; }
div { width: 32px; height: 32px; background: #c0c0c0; animation: move 2s linear infinite alternate; }
@keyframes move { to { transform: translate(980px, 700px); } }
</style><body><div></div></body>"""
STARTED = "!!(window.ralloPage && ralloPage.shown)"


def share(values, at):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(at * len(ordered)))] if ordered else float("nan")


def spread(values):
    """p50, p99 and max of a list of ms."""
    return {"p50": share(values, 0.5), "p99": share(values, 0.99), "max": max(values, default=float("nan"))}


def stat(path):
    """The name and the fields after it of a /proc stat file, or None once
    the process or thread is gone."""
    try:
        with open(path) as file:
            text = file.read()
    except OSError:
        return None
    return text[text.index("(") + 1:text.rindex(")")], text.rsplit(")", 1)[1].split()


def seconds(fields):
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def process_tree(root):
    """CPU seconds (user and system) so far of the process `root` and all
    its descendants, by process id, and of their threads by (process id,
    thread id), with the process's kind (its --type, "browser" for the
    root) and the thread's name."""
    parents, used = {}, {}
    for name in os.listdir("/proc"):
        found = stat(f"/proc/{name}/stat") if name.isdigit() else None
        if found:
            parents[int(name)] = int(found[1][1])
            used[int(name)] = seconds(found[1])
    tree, grew = {root}, True
    while grew:
        found = {pid for pid, parent in parents.items() if parent in tree} - tree
        tree |= found
        grew = bool(found)
    threads = {}
    for pid in tree & set(used):
        try:
            with open(f"/proc/{pid}/cmdline") as file:
                words = file.read().replace("\0", " ").split()
            tids = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        kind = next((word.split("=", 1)[1] for word in words if word.startswith("--type=")), "browser")
        for tid in tids:
            found = stat(f"/proc/{pid}/task/{tid}/stat")
            if found:
                threads[pid, tid] = (f"{kind}: {found[0]}", seconds(found[1]))
    return {pid: used[pid] for pid in tree if pid in used}, threads


@contextlib.contextmanager
def busy(count):
    """`count` processes that keep a core each busy meanwhile."""
    load = [subprocess.Popen(["yes"], stdout=subprocess.DEVNULL) for _ in range(count)]
    try:
        yield
    finally:
        for process in load:
            process.kill()
            process.wait()


class Bench:
    def __init__(self, page, test_page):
        self.page, self.test_page = os.path.abspath(page), os.path.abspath(test_page)
        self.browser = chromium.Chromium()
        self.version = self.browser.call("Browser.getVersion")["product"]
        self.server = pageserver.framed(self.test_page)

    def close(self):
        self.server.close()
        self.browser.close()

    def evaluate(self, session, expression):
        return chromium.evaluate(self.browser, session, expression)

    def open(self, url, ratio):
        target, session = self.browser.new_page()
        self.browser.call("Target.activateTarget", targetId=target)
        self.browser.call("Page.enable", session)
        self.browser.call("Emulation.setDeviceMetricsOverride", session, width=WIDTH + 200, height=HEIGHT,
                          deviceScaleFactor=ratio, mobile=False)
        self.browser.call("Page.navigate", session, url=url)
        return target, session

    def wait(self, session, expression, seconds=10):
        deadline = time.monotonic() + seconds
        while not self.evaluate(session, expression):
            if time.monotonic() > deadline:
                raise RuntimeError(f"not within {seconds} s: {expression}")
            time.sleep(0.05)

    def ask(self, session, name, game="window"):
        return self.evaluate(session, f"{game}.ralloTest.ask('{name}')")

    def pacing(self, state, ratio, seconds):
        """Steps a second and the ball timer's lateness on the test page in
        the state asked."""
        game = "window"
        if state == "unfocused":
            target, session = self.open(self.server.url + "/frame.html", ratio)
            game = "document.getElementById('game').contentWindow"
            self.wait(session, f"!!({game}.ralloTest && {game}.ralloPage.shown)")
            self.evaluate(session, f"{game}.focus(); document.getElementById('other').focus(); 1")
            wanted = ["visible", False]
        else:
            target, session = self.open("file://" + self.test_page, ratio)
            self.wait(session, STARTED)
            wanted = ["visible", True]
        other = None
        if state == "hidden":
            other, _ = self.browser.new_page()
            self.browser.call("Target.activateTarget", targetId=other)
            wanted = ["hidden", False]
        try:
            seen = self.evaluate(session, f"[{game}.document.visibilityState, {game}.document.hasFocus()]")
            if seen != wanted:
                raise RuntimeError(f"{state}: the page is {seen}, not {wanted}")
            time.sleep(1)  # warm-up
            start = self.ask(session, "figures", game)
            time.sleep(seconds)
            end = self.ask(session, "figures", game)
        finally:
            for closing in (other, target):
                if closing:
                    self.browser.call("Target.closeTarget", targetId=closing)
        elapsed = (end["now"] - start["now"]) / 1000
        figures = {f"timer{timer + 1}": (end["ticks"][timer] - start["ticks"][timer]) / elapsed for timer in (0, 1)}
        figures.update(spread(end["lateness"][0][len(start["lateness"][0]):]))
        return figures

    def latency(self, ratio, moves=300):
        """ms from each of `moves` pointer moves (about 30 a second, each to
        a new height) to the end of its painting."""
        target, session = self.open("file://" + self.test_page, ratio)
        try:
            self.wait(session, STARTED)
            self.ask(session, "reset")
            for _ in range(moves):
                self.browser.call("Input.dispatchMouseEvent", session, type="mouseMoved", x=200,
                                  y=random.uniform(0, HEIGHT - 1), button="none", buttons=0)
                time.sleep(random.uniform(0.02, 0.045))
            time.sleep(0.1)
            figures = self.ask(session, "figures")
        finally:
            self.browser.call("Target.closeTarget", targetId=target)
        return spread(figures["latency"])

    def first_frame(self):
        """ms from navigation to the end of the first frame's painting, on the
        page's clock, which starts at the navigation."""
        target, session = self.open("file://" + self.test_page, 1)
        try:
            self.wait(session, STARTED)
            return self.evaluate(session, "ralloTest.ask('firstFrame').then(at => at - performance.timeOrigin)")
        finally:
            self.browser.call("Target.closeTarget", targetId=target)

    def cpu(self, url, ratio, seconds, started=None):
        """The CPU of all of chromium's processes over `seconds` with the page
        at `url` open, visible and focused, in cores, and its threads' by
        process kind and thread name."""
        target, session = self.open(url, ratio)
        try:
            if started:
                self.wait(session, started)
            time.sleep(2)  # warm-up
            seen = self.evaluate(session, "[document.visibilityState, document.hasFocus()]")
            if seen != ["visible", True]:
                raise RuntimeError(f"the page is {seen} while its CPU is measured")
            (before, threads_before), at = process_tree(self.browser.process.pid), time.monotonic()
            time.sleep(seconds)
            (after, threads_after), elapsed = process_tree(self.browser.process.pid), time.monotonic() - at
        finally:
            self.browser.call("Target.closeTarget", targetId=target)
        by_thread = {}
        for key, (name, used) in threads_after.items():
            by_thread[name] = by_thread.get(name, 0) + (used - threads_before.get(key, (name, 0))[1]) / elapsed
        return sum(used - before.get(pid, 0) for pid, used in after.items()) / elapsed, by_thread


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("test_page")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--load", type=int, default=8, help="busy processes beside the loaded pacing runs")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PAGE",
                        help="another page whose CPU to measure in turn with the others")
    arguments = parser.parse_args()

    samples = {}

    def add(key, value):
        samples.setdefault(key, []).append(value)

    def log(text):
        print(f"browser: {text}", file=sys.stderr, flush=True)

    folder = tempfile.mkdtemp(prefix="rallo-bench-")
    pages = {"page": ("file://" + os.path.abspath(arguments.page), STARTED)}
    for name, content in (("canvas", CANVAS_PAGE), ("css", CSS_PAGE)):
        path = os.path.join(folder, name + ".html")
        with open(path, "w") as file:
            file.write(content)
        pages[name] = ("file://" + path, None)
    for also in arguments.also:
        name, path = also.split("=", 1)
        pages[name] = ("file://" + os.path.abspath(path), None)
    bench = Bench(arguments.page, arguments.test_page)
    try:
        for run in range(arguments.runs):
            for ratio in RATIOS:
                for name, (url, started) in pages.items():
                    log(f"run {run + 1}/{arguments.runs}, ratio {ratio}: CPU of {name}, {arguments.seconds} s")
                    total, by_thread = bench.cpu(url, ratio, arguments.seconds, started)
                    add(f"cpu_{name}_{ratio}", total)
                    for thread, used in by_thread.items():
                        add(f"threads_{name}_{ratio}_{thread}", used)
                for load in (0, arguments.load):
                    with busy(load):
                        for state in STATES:
                            log(f"run {run + 1}/{arguments.runs}, ratio {ratio}, {load} busy: {state}, "
                                f"{arguments.seconds} s")
                            for key, value in bench.pacing(state, ratio, arguments.seconds).items():
                                add(f"{state}_{key}_{ratio}_{load}", value)
                log(f"run {run + 1}/{arguments.runs}, ratio {ratio}: pointer to painted")
                for key, value in bench.latency(ratio).items():
                    add(f"latency_{key}_{ratio}", value)
            add("first_frame_ms", bench.first_frame())
    finally:
        bench.close()
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        os.rmdir(folder)
    figures = {key: statistics.median(values) for key, values in samples.items()}
    content = open(arguments.page, "rb").read()
    figures.update(page_bytes=len(content), page_gzipped_bytes=len(gzip.compress(content, 9)),
                   pages=list(pages), load=arguments.load, chromium=bench.version)
    print(json.dumps(figures))


if __name__ == "__main__":
    main()
