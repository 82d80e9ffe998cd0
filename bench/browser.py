#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser edition's figures, in Debian's headless chromium as a player's
browser runs it (frames at its own pace, timers throttled as usual):

- steps a second of each game timer and the ball timer's tick lateness (p50,
  p99, max: ms from a tick's deadline to its firing), on the test page's
  counters, with the page visible, visible but unfocused (in a frame beside
  a focused text field) and hidden in a background tab;
- the time from navigation to the first painted frame (on the test page's
  clock, which starts at the navigation);
- the page's size, raw and gzipped;
- its main thread's share of a core over SECONDS while it plays, visible,
  from chromium's own count of the main thread's task time; and the same
  for a baseline page: a canvas of the same size on which a box of the
  ball's size moves at every tick of two timers paced from a worker as the
  page's are, painted in requestAnimationFrame, which is about the least a
  page can do 64 times a second.

Prints the figures as one JSON object (medians of RUNS runs).
Usage: bench/browser.py PAGE TEST_PAGE [--runs N] [--seconds S]"""
import argparse
import gzip
import json
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from harness.platforms import chromium, pageserver  # noqa: E402

WIDTH, HEIGHT = 1016, 741
BASELINE = """<!doctype html><title>baseline</title><body style="margin:0">
<canvas id="field" width="1016" height="741"></canvas><script>
const context = document.getElementById('field').getContext('2d', {alpha: false});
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
class Bench:
    def __init__(self, page, test_page):
        self.page, self.test_page = os.path.abspath(page), os.path.abspath(test_page)
        self.browser = chromium.Chromium()
        self.server = pageserver.framed(self.test_page)

    def close(self):
        self.server.close()
        self.browser.close()

    def evaluate(self, session, expression):
        return chromium.evaluate(self.browser, session, expression)

    def open(self, url, background=False):
        target, session = self.browser.new_page(background=background)
        if not background:
            self.browser.call("Target.activateTarget", targetId=target)
        self.browser.call("Page.enable", session)
        self.browser.call("Emulation.setDeviceMetricsOverride", session, width=WIDTH + 200, height=HEIGHT,
                          deviceScaleFactor=1, mobile=False)
        self.browser.call("Page.navigate", session, url=url)
        return target, session

    def wait(self, session, expression, seconds=10):
        deadline = time.monotonic() + seconds
        while not self.evaluate(session, expression):
            if time.monotonic() > deadline:
                raise RuntimeError(f"not within {seconds} s: {expression}")
            time.sleep(0.05)

    def pacing(self, state, seconds):
        """Steps a second and lateness of the test page in the state asked."""
        game = "window"
        if state == "unfocused":
            target, session = self.open(self.server.url + "/frame.html")
            game = "document.getElementById('game').contentWindow"
            self.wait(session, f"!!({game}.ralloTest && {game}.Module.calledRun)")
            self.evaluate(session, f"{game}.focus(); document.getElementById('other').focus(); 1")
            wanted = ["visible", False]
        else:
            target, session = self.open("file://" + self.test_page)
            self.wait(session, "typeof ralloTest == 'object' && Module.calledRun === true")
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
            self.evaluate(session, f"{game}.ralloTest.reset(); 1")
            start = self.evaluate(session, "performance.now()")
            time.sleep(seconds)
            figures = self.evaluate(session, f"""(() => {{
              const test = {game}.ralloTest, elapsed = (performance.now() - {start}) / 1000;
              const late = test.lateness[0].slice().sort((a, b) => a - b);
              const at = share => late[Math.min(late.length - 1, Math.floor(share * late.length))];
              return {{timer1: test.ticks[0] / elapsed, timer2: test.ticks[1] / elapsed,
                       p50: at(0.5), p99: at(0.99), max: late[late.length - 1]}};
            }})()""")
        finally:
            for closing in (other, target):
                if closing:
                    self.browser.call("Target.closeTarget", targetId=closing)
        return figures

    def first_frame(self):
        """ms from navigation to the first frame's painting, in the
        requestAnimationFrame that draws it (the test page's count)."""
        target, session = self.open("file://" + self.test_page)
        try:
            self.wait(session, "typeof ralloTest == 'object' && ralloTest.firstFrame >= 0")
            return self.evaluate(session, "ralloTest.firstFrame")
        finally:
            self.browser.call("Target.closeTarget", targetId=target)

    def cpu(self, seconds, url=None):
        """The main thread's task time over `seconds` of play, as a share of
        one core."""
        target, session = self.open(url or "file://" + self.page)
        try:
            if url is None:
                self.wait(session, "typeof Module == 'object' && Module.calledRun === true")
            self.browser.call("Performance.enable", session)
            time.sleep(1)
            seen = self.evaluate(session, "[document.visibilityState, document.hasFocus()]")
            if seen != ["visible", True]:
                raise RuntimeError(f"the page is {seen} while its CPU is measured")

            def metrics():
                values = self.browser.call("Performance.getMetrics", session)["metrics"]
                return {metric["name"]: metric["value"] for metric in values}

            before = metrics()
            time.sleep(seconds)
            after = metrics()
            return (after["TaskDuration"] - before["TaskDuration"]) / (after["Timestamp"] - before["Timestamp"])
        finally:
            self.browser.call("Target.closeTarget", targetId=target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("test_page")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=20)
    arguments = parser.parse_args()

    content = open(arguments.page, "rb").read()
    samples = {}

    def add(key, value):
        samples.setdefault(key, []).append(value)

    descriptor, baseline = tempfile.mkstemp(prefix="rallo-baseline-", suffix=".html")
    with os.fdopen(descriptor, "w") as file:
        file.write(BASELINE)
    baseline_url = "file://" + baseline
    bench = Bench(arguments.page, arguments.test_page)
    try:
        for run in range(arguments.runs):
            for state in ("visible", "unfocused", "hidden"):
                print(f"browser run {run + 1}/{arguments.runs}: {state}, {arguments.seconds} s", file=sys.stderr,
                      flush=True)
                for key, value in bench.pacing(state, arguments.seconds).items():
                    add(f"{state}_{key}", value)
            for _ in range(3):
                add("first_frame_ms", bench.first_frame())
            add("cpu_share", bench.cpu(arguments.seconds))
            add("baseline_cpu_share", bench.cpu(arguments.seconds, baseline_url))
    finally:
        bench.close()
        os.unlink(baseline)
    figures = {key: statistics.median(values) for key, values in samples.items()}
    figures["page_bytes"] = len(content)
    figures["page_gzipped_bytes"] = len(gzip.compress(content, 9))
    print(json.dumps(figures))


if __name__ == "__main__":
    main()
