# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What the drivers of the page in Firefox (gecko) and in WebKitGTK (webkit)
share, over a protocol that, unlike chromium's, tells nothing of the page's
console or of a value as it is set: a recorder runs in each document before
the page's own script and keeps the page's console lines, its uncaught
errors and the status the page leaves in window.ralloStatus at the end,
with the moment it was set; the driver reads them from the page. The rest
is the browser driver's (browser.py): the game is the page, the error-exit
program the test page with the error's name as its address's fragment, the
other window a small frame beside the canvas, the close box the page's
pagehide. A subclass says how to open a page, evaluate in it, send input
and look at it."""
import os
import time

from .. import driver, looks
from . import browser
from .browser import DIALOGS, FIELD, HEIGHT, NO_OFFSCREEN_CANVAS, TWO_FRAMES, WIDTH

RECORDER = """
(() => {
  if (window.ralloDriver) return;
  const record = window.ralloDriver = { out: [], err: [], status: null, at: null };
  let status;
  Object.defineProperty(window, 'ralloStatus', {
    configurable: true,
    get: () => status,
    set: (value) => { status = value; record.status = Number(value); record.at = Date.now(); },
  });
  const kinds = [['log', record.out], ['info', record.out], ['warn', record.err], ['error', record.err]];
  for (const [name, lines] of kinds) {
    const original = console[name].bind(console);
    console[name] = (...args) => { lines.push(args.map(String).join(' ') + '\\n'); original(...args); };
  }
  addEventListener('error', (event) => record.err.push('uncaught: ' + event.message + '\\n'));
  addEventListener('unhandledrejection', (event) => record.err.push('uncaught: ' + String(event.reason) + '\\n'));
})();
"""


class PageDriver(driver.Driver):
    engine = "abstract"

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        self.sent_at = time.time()  # the last input on the clock the page's Date.now() reads
        self.field = (0, 0, WIDTH, HEIGHT)  # the canvas on the page, CSS pixels: left, top, width, height
        self.opened = False

    def scripts(self):
        """What runs in each document before the page's own script."""
        return [RECORDER] + [NO_OFFSCREEN_CANVAS] * (self.options.get("drawing") == "page")

    def drawing(self):
        return "the page drawing" if self.options.get("drawing") == "page" else "an OffscreenCanvas"

    # What a subclass supplies.
    def open(self, path, fragment):
        """Opens the page at `path` (a file), with the address's fragment."""
        raise NotImplementedError

    def evaluate(self, expression):
        raise NotImplementedError

    # Running the program.
    def start(self, which=driver.GAME, arguments=()):
        self.stop()
        path = self.programs[which]
        if path is None:
            raise driver.NotOffered(f"{self.name}: no test page given for the run-time errors")
        if "://" in path:
            raise driver.NotOffered(f"{self.name}: plays the page from its file, not from {path}")
        self._sent()
        self.open(os.path.abspath(path), "#" + arguments[0] if arguments else "")
        self.opened = True
        deadline = time.monotonic() + 10
        while not self.evaluate(f"typeof ralloPage == 'object' && ralloPage.shown === true && {TWO_FRAMES}"):
            if self.evaluate("window.ralloDriver && ralloDriver.status") is not None:
                return  # an error-exit page may be over before it is seen
            if time.monotonic() > deadline:
                raise RuntimeError(f"the page {path} did not start within 10 s; console: {self.console()}")
            time.sleep(0.02)
        self.field = tuple(self.evaluate(FIELD))
        # The screen shows the page's colour where the canvas is until the
        # compositor takes the worker's first frame, a moment later here.
        while which == driver.GAME and not looks.player_paddle(self.screenshot()):
            if time.monotonic() > deadline:
                raise RuntimeError(f"the page {path} showed no field within 10 s; console: {self.console()}")
            time.sleep(0.02)

    def console(self):
        return self.evaluate("window.ralloDriver ? [ralloDriver.out.join(''), ralloDriver.err.join('')] : ['', '']")

    def ended(self, seconds):
        deadline = time.monotonic() + seconds
        while self.opened:
            status, at = self.evaluate("window.ralloDriver ? [ralloDriver.status, ralloDriver.at] : [null, null]")
            if status is not None:
                break
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.01)
        else:
            return None
        time.sleep(0.05)  # the console lines the end printed
        out, err = self.console()
        return driver.Ending(status, at / 1000 - self.sent_at, out, err, self.evaluate(DIALOGS))

    def stop(self):
        self.opened = False

    # Input: each subclass's marks it sent.
    def _sent(self):
        self.last_input = time.monotonic()
        self.sent_at = time.time()

    def switch_away(self):
        self._sent()
        browser.switch_away(self.evaluate)

    def switch_back(self):
        self.click("left")

    def press_close_box(self):
        self._sent()
        self.evaluate("dispatchEvent(new PageTransitionEvent('pagehide')), 1")

    # Looking.
    def placement(self):
        return browser.placement(self.evaluate, self.field, self.ratio())

    def window_facts(self):
        return browser.window_facts(self.evaluate)
