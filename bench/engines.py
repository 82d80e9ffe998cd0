#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The CPU of the browser page in each engine against that engine's own two
baselines, side by side in one run: Debian's chromium (headless), Firefox
ESR and WebKitGTK's MiniBrowser (on the X server of DISPLAY, as the e2e
drivers run them), on both of its paint paths: the worker painting on an
OffscreenCanvas, and the page drawing what the worker sends (as where the
browser lacks OffscreenCanvas). The baselines: the minimal canvas page of
bench/browser.py (a box moved at each tick of two worker-paced timers,
painted in requestAnimationFrame) and a minimal worker page (a worker that
moves such a box on an OffscreenCanvas at each tick of its own two timers,
as the game's worker paints). CPU is the user and system time of the
browser's processes and all their descendants (/proc/PID/stat) over
SECONDS with the page open, after 2 s of warm-up, at device pixel ratio 1.

Rounds interleave everything: each round measures every page in every
engine once, engines and pages in a shuffled order, so that a drift of the
machine falls on all alike; each ratio is taken within a round, and the
figures are the median and the range over the rounds. Prints one JSON
object. Run it under tests/e2e/with-x-server.sh none:

    bench/engines.py PAGE [--rounds N] [--seconds S] [--engine NAME]..."""
import argparse
import json
import os
import random
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "bench"))

from browser import CANVAS_PAGE, process_tree  # noqa: E402
from harness.drivers.browser import NO_OFFSCREEN_CANVAS  # noqa: E402
from harness.platforms import chromium, firefox, webkit  # noqa: E402

WORKER_PAGE = """<!doctype html><title>minimal worker</title><body style="margin:0">
<canvas id="field" width="1016" height="741" style="width: 1016px; height: 741px"></canvas><script>
const offscreen = document.getElementById('field').transferControlToOffscreen();
const worker = new Worker(URL.createObjectURL(new Blob([`
onmessage = e => {
  const context = e.data.getContext('2d', {alpha: false});
  context.fillRect(0, 0, 1016, 741);
  let x = 0, y = 0, drawn = [0, 0];
  const period = 15.625, start = performance.now(), next = [start + period, start + period];
  function arm(timer) { setTimeout(() => fired(timer), Math.max(0, Math.ceil(next[timer] - performance.now()))); }
  function fired(timer) {
    if (performance.now() >= next[timer]) {
      next[timer] += period;
      if (timer === 0) {
        x = (x + 18) % 980; y = (y + 17) % 700;
        context.fillStyle = '#000'; context.fillRect(drawn[0], drawn[1], 32, 32);
        context.fillStyle = '#c0c0c0'; context.fillRect(x, y, 32, 32);
        drawn = [x, y];
      }
    }
    arm(timer);
  }
  arm(0); arm(1);
};`], {type: 'text/javascript'})));
worker.postMessage(offscreen, [offscreen]);
</script></body>"""
PAGES = ("page", "page_drawing", "canvas", "worker")
ENGINES = ("chromium", "firefox", "webkit")


class Chromium:
    def __init__(self):
        self.browser = chromium.Chromium(flags=["--disable-frame-rate-limit", "--disable-gpu-vsync"])
        self.version = self.browser.call("Browser.getVersion")["product"]
        self.root = self.browser.process.pid
        self.target = None

    def open(self, url):
        self.target, session = self.browser.new_page()
        self.browser.call("Target.activateTarget", targetId=self.target)
        self.browser.call("Emulation.setDeviceMetricsOverride", session, width=1016, height=741,
                          deviceScaleFactor=1, mobile=False)
        self.browser.call("Page.navigate", session, url=url)

    def done(self):
        self.browser.call("Target.closeTarget", targetId=self.target)

    def close(self):
        self.browser.close()


class Firefox:
    def __init__(self):
        self.browser = firefox.Firefox(headless=not os.environ.get("DISPLAY"))
        self.version = "Firefox " + self.browser.capabilities.get("browserVersion", "")
        self.root = self.browser.process.pid
        self.context = None

    def open(self, url):
        self.context = self.browser.call("browsingContext.create", type="tab")["context"]
        self.browser.call("browsingContext.setViewport", context=self.context,
                          viewport={"width": 1016, "height": 741}, devicePixelRatio=1)
        self.browser.call("browsingContext.activate", context=self.context)
        self.browser.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def done(self):
        self.browser.call("browsingContext.close", context=self.context)

    def close(self):
        self.browser.close()


class WebKit:
    def __init__(self):
        self.browser = webkit.WebKit()
        self.version = "WebKitGTK " + self.browser.capabilities.get("browserVersion", "")
        self.root = self.browser.process.pid
        self.browser.call("POST", "/window/rect", {"x": 0, "y": 0, "width": 1016, "height": 800})

    def open(self, url):
        self.browser.call("POST", "/url", {"url": url})

    def done(self):
        self.browser.call("POST", "/url", {"url": "about:blank"})

    def close(self):
        self.browser.close()


def cpu(engine, url, seconds):
    """Cores the engine's processes used over `seconds` with the page open."""
    engine.open(url)
    try:
        time.sleep(2)  # warm-up
        before, at = process_tree(engine.root)[0], time.monotonic()
        time.sleep(seconds)
        after, elapsed = process_tree(engine.root)[0], time.monotonic() - at
    finally:
        engine.done()
    return sum(used - before.get(pid, 0) for pid, used in after.items()) / elapsed


def summary(values):
    return {"median": statistics.median(values), "low": min(values), "high": max(values)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--engine", action="append", choices=ENGINES)
    arguments = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="rallo-engines-")
    urls = {"page": "file://" + os.path.abspath(arguments.page)}
    with open(arguments.page) as file:
        page = file.read()
    # The page drawing what its worker sends, as without OffscreenCanvas:
    # the script that takes it away goes ahead of the page's policy.
    head = page.index("<head>") + len("<head>")
    drawing = page[:head] + f"<script>{NO_OFFSCREEN_CANVAS}</script>" + page[head:]
    for name, content in (("page_drawing", drawing), ("canvas", CANVAS_PAGE), ("worker", WORKER_PAGE)):
        path = os.path.join(folder, name + ".html")
        with open(path, "w") as file:
            file.write(content)
        urls[name] = "file://" + path
    makers = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
    engines = {name: makers[name]() for name in arguments.engine or ENGINES}
    samples = {(engine, page): [] for engine in engines for page in PAGES}
    try:
        for round in range(arguments.rounds):
            order = [(engine, page) for engine in engines for page in PAGES]
            random.shuffle(order)
            for engine, page in order:
                print(f"engines: round {round + 1}/{arguments.rounds}: {engine}, {page}", file=sys.stderr, flush=True)
                samples[engine, page].append(cpu(engines[engine], urls[page], arguments.seconds))
    finally:
        for engine in engines.values():
            engine.close()
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        os.rmdir(folder)
    figures = {"rounds": arguments.rounds, "seconds": arguments.seconds}
    for name, engine in engines.items():
        got = {page: samples[name, page] for page in PAGES}
        figures[name] = {
            "version": engine.version,
            **{f"cpu_{page}": summary(got[page]) for page in PAGES},
            **{f"{page}_per_{base}": summary([p / b for p, b in zip(got[page], got[base])])
               for page in ("page", "page_drawing") for base in ("canvas", "worker")},
        }
    print(json.dumps(figures))


if __name__ == "__main__":
    main()
