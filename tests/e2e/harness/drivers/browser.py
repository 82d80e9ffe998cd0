# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser page in Debian's headless chromium, over the DevTools
protocol. The game is the page (rallo.html), opened from its file (or its
address, where a server has it) in a tab of its own with a viewport of the
design's client size; the error-exit program
is the test page (rallo_test_page.html), opened with the error's name as its
address's fragment (#score, #period). Option scale=N sets the device pixel
ratio (1, 1.5, 2); option drawing=page takes OffscreenCanvas away, as older
browsers lack it, so that the page draws what its worker sends. A test may
set `device` to another screen, a phone's or a tablet's, and play it with
raw touch events (`touch`).

What the harness calls the program's output is the page's console: its log
and info lines are the standard output, its warnings and errors (where a C
program's standard error goes) the standard error. The status is the one the
page leaves in window.ralloStatus when the game ends, caught as it is set.
Another window is a small frame the driver adds to the page, off its canvas,
that takes the focus: headless chromium gives every window of its own the
focus at once, and shows nothing of a page in a tab behind another whose
canvas a worker draws on (a look at it stalls for seconds). A click on the
canvas takes the focus back. The close box is the tab's closing as the page sees it: its pagehide event,
which the page forwards to its worker; the tab itself closes with the
session. A tab that really closes takes the worker with it before the
window's answer can come back, so that its status could not be seen.

At device pixel ratio 2 a screenshot takes about 60 ms, four times as long
as at 1, and the ball's step rate seen on screen is that much less exact
(63.6 to 64.0 where the page steps 64 times a second): the rate scenarios
are for ratio 1."""
import base64
import dataclasses
import io
import os
import time

from PIL import Image as Picture

from .. import driver
from ..platforms import chromium

WIDTH, HEIGHT = 1016, 741
KEYS = {  # key, code, Windows virtual key, text, modifier bit while down
    "Shift": ("Shift", "ShiftLeft", 16, "", 8),
    "Escape": ("Escape", "Escape", 27, "", 0),
    "Down": ("ArrowDown", "ArrowDown", 40, "", 0),
    "Return": ("Enter", "Enter", 13, "\r", 0),
}
BUTTONS = {"left": 1, "middle": 4, "right": 2}  # the DevTools buttons mask
# Frames as fast as the page paints them, not on a 60 Hz beat: the screen
# then shows each of the 64 steps a second, as an X server without vsync does.
FLAGS = ["--disable-frame-rate-limit", "--disable-gpu-vsync"]

# Catches the status as the page sets it, also while its tab closes.
STATUS_WATCH = """
(() => {
  let status;
  Object.defineProperty(window, 'ralloStatus', {
    configurable: true,
    get: () => status,
    set: (value) => { status = value; ralloDriverStatus(String(value)); },
  });
})();
"""

# Adds the other window once, off the canvas, and gives it the focus.
OTHER_WINDOW = """new Promise(done => {
  let other = document.getElementById('rallo-driver-other');
  if (other) return done(other.contentWindow.focus());
  other = document.createElement('iframe');
  other.id = 'rallo-driver-other';
  other.style.cssText = 'position: fixed; left: -20px; top: 0; width: 10px; height: 10px; border: 0';
  other.onload = () => done(other.contentWindow.focus());
  document.body.append(other);
})"""

# True once the page has shown a frame after the next.
TWO_FRAMES = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))"

# An element's box on the page (BOX % its id), the canvas's also once the
# next frame has laid it out.
BOX = "(box => [box.left, box.top, box.width, box.height])(document.getElementById('%s').getBoundingClientRect())"
FIELD = BOX % "field"
# Whether the Cheats menu is on the page.
MENU_SHOWN = "!document.getElementById('cheats-backdrop').hidden"
FIELD_AFTER_A_FRAME = f"new Promise(done => requestAnimationFrame(() => done({FIELD})))"

# The titles of the dialogs open on the page.
DIALOGS = ("[...document.querySelectorAll('dialog[open]')].map(dialog => "
           "document.getElementById(dialog.getAttribute('aria-labelledby')).textContent)")

# Takes OffscreenCanvas away before the page's script runs.
NO_OFFSCREEN_CANVAS = "delete HTMLCanvasElement.prototype.transferControlToOffscreen; delete window.OffscreenCanvas;"


@dataclasses.dataclass(frozen=True)
class Device:
    """A screen as chromium emulates it: its CSS pixels across and down, its
    device pixel ratio, whether its browser is a phone's or a tablet's (a
    mobile viewport, which without the page's own is 980 pixels wide) and
    whether it has a touch screen."""
    name: str
    width: int
    height: int
    ratio: float
    mobile: bool = False
    touch: bool = False

    def turned(self):
        return dataclasses.replace(self, name=self.name + ", turned", width=self.height, height=self.width)


def bgra(png):
    """A PNG as the harness's Image pixels: blue, green, red, alpha (255 where
    the PNG has none)."""
    picture = Picture.open(io.BytesIO(png))
    if picture.mode == "RGB":
        pixels = bytearray(picture.tobytes("raw", "BGRX"))
        pixels[3::4] = b"\xff" * (picture.width * picture.height)
        return bytes(pixels), picture.width, picture.height
    picture = picture.convert("RGBA")
    return picture.tobytes("raw", "BGRA"), picture.width, picture.height


def switch_away(evaluate):
    """Gives the other window the focus, through `evaluate`, and waits until
    the page has moved it there."""
    evaluate(OTHER_WINDOW)
    deadline = time.monotonic() + 5
    while evaluate("document.activeElement.id") != "rallo-driver-other":
        if time.monotonic() > deadline:
            raise RuntimeError("the game's page kept the focus with another window in front")
        time.sleep(0.01)


def placement(evaluate, field, ratio):
    """The field and the page's window, in device pixels: the field has no
    frame, and its area is the page's window."""
    device = lambda values: tuple(round(value * ratio) for value in values)
    width, height = evaluate("[document.documentElement.clientWidth, document.documentElement.clientHeight]")
    return device(field), device((0, 0, width, height))


def window_facts(evaluate):
    """The window's facts as the page tells them, through `evaluate`."""
    facts = evaluate("({title: document.title, size: [document.getElementById('field').clientWidth, "
                     "document.getElementById('field').clientHeight], "
                     "icon: document.querySelector('link[rel=icon]').href})")
    size = tuple(facts["size"])
    header, encoded = facts["icon"].split(",", 1)
    icons = []
    if header == "data:image/png;base64":
        pixels, width, height = bgra(base64.b64decode(encoded))
        icons.append(driver.Image(pixels, width, height, 4 * width))
    # A page asks for no minimize or maximize box, and keeps its canvas's
    # size however the browser's window is sized.
    return driver.WindowFacts(facts["title"], size, size, size, icons, False, False)


class Browser(driver.Driver):
    name = "browser"
    needs = (chromium.CHROMIUM,)

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        self.browser = chromium.Chromium(self._event, FLAGS)
        self.target = self.session = None
        self.other = None  # another tab a test opened, closed with the game's
        self.out, self.err = [], []
        self.status = None
        self.ended_at = None
        self.pointer = (0, 0)
        self.field = (0, 0, WIDTH, HEIGHT)  # the canvas on the page, CSS pixels: left, top, width, height
        self.device = None  # a test's screen; the desktop's at the scale option's ratio where None
        self.emulated = None  # the screen the page has now
        self.scripts = []  # run in each document before its own, as the status watch
        self.version = self.browser.call("Browser.getVersion")["product"]

    def describe(self):
        drawing = "the page drawing" if self.options.get("drawing") == "page" else "an OffscreenCanvas"
        return f"{self.version}, headless, device pixel ratio {self.ratio():g}, {drawing}"

    def screen(self):
        return self.device or Device("desktop", WIDTH, HEIGHT, float(self.options.get("scale", 1)))

    def ratio(self):
        return (self.emulated or self.screen()).ratio

    def emulate(self, device):
        """Gives the page that screen, also while it runs (a phone turned),
        and returns once the page has laid itself out anew."""
        self.emulated = device
        self.call("Emulation.setDeviceMetricsOverride", width=device.width, height=device.height,
                  deviceScaleFactor=device.ratio, mobile=device.mobile,
                  screenOrientation={"type": "portraitPrimary", "angle": 0} if device.height > device.width else
                  {"type": "landscapePrimary", "angle": 90})
        self.call("Emulation.setTouchEmulationEnabled", enabled=device.touch, maxTouchPoints=5 if device.touch else 1)
        if self.evaluate("typeof ralloPage == 'object'"):
            self.field = tuple(self.evaluate(FIELD_AFTER_A_FRAME))

    def _event(self, session, method, params):
        if session != self.session:
            return
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(argument.get("value", argument.get("description", "")))
                            for argument in params.get("args", []))
            (self.err if params.get("type") in ("warning", "error") else self.out).append(text + "\n")
        elif method == "Runtime.bindingCalled" and params.get("name") == "ralloDriverStatus":
            self.status = int(params["payload"])
            self.ended_at = time.monotonic()
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.err.append(f"uncaught: {details.get('exception', {}).get('description', details.get('text'))}\n")

    def call(self, method, **params):
        return self.browser.call(method, self.session, **params)

    def evaluate(self, expression):
        return chromium.evaluate(self.browser, self.session, expression)

    # Running the program.
    def start(self, which=driver.GAME, arguments=()):
        self.stop()
        path = self.programs[which]
        if path is None:
            raise driver.NotOffered("browser: no test page given for the run-time errors")
        url = (path if "://" in path else "file://" + os.path.abspath(path)) + ("#" + arguments[0] if arguments else "")
        self.out, self.err, self.status, self.ended_at = [], [], None, None
        self.target, self.session = self.browser.new_page()
        self.browser.call("Target.activateTarget", targetId=self.target)
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Runtime.addBinding", name="ralloDriverStatus")
        for script in [STATUS_WATCH] + [NO_OFFSCREEN_CANVAS] * (self.options.get("drawing") == "page") + self.scripts:
            self.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        self.emulate(self.screen())
        self.call("Page.navigate", url=url)
        deadline = time.monotonic() + 10
        # Shown once the worker has painted its first frame and the page has
        # shown a frame after it.
        while not self.evaluate(f"typeof ralloPage == 'object' && ralloPage.shown === true && {TWO_FRAMES}"):
            if self.status is not None:
                return  # an error-exit page may be over before it is seen
            if time.monotonic() > deadline:
                raise RuntimeError(f"the page {url} did not start within 10 s; console: {self.out + self.err}")
            time.sleep(0.02)
        self.field = tuple(self.evaluate(FIELD))

    def ended(self, seconds):
        deadline = time.monotonic() + seconds
        while self.status is None:
            if self.session is None or time.monotonic() >= deadline:
                return None
            self.browser.pump(min(0.01, max(0.0, deadline - time.monotonic())))
        dialogs = None
        if self.session is not None:
            try:
                dialogs = self.evaluate(DIALOGS)
            except chromium.ChromiumError:
                dialogs = None  # the tab is gone
        self.browser.pump(0.05)  # the console lines the end printed
        return driver.Ending(self.status, self.ended_at - self.last_input, "".join(self.out), "".join(self.err),
                             dialogs)

    def stop(self):
        for target in (self.target, self.other):
            if target:
                try:
                    self.browser.call("Target.closeTarget", targetId=target)
                except chromium.ChromiumError:
                    pass  # closed already
        self.target = self.session = self.other = self.emulated = None

    def close(self):
        self.stop()
        self.browser.close()

    # Input.
    def _mouse(self, kind, button="none", buttons=0):
        x, y = self.pointer
        self.last_input = time.monotonic()
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=1 if kind != "mouseMoved" else 0)

    def move_pointer(self, x, y):
        self.pointer = (x, y)
        self._mouse("mouseMoved")

    def click(self, button):
        self._mouse("mousePressed", button, BUTTONS[button])
        self._mouse("mouseReleased", button, 0)

    def press_key(self, key):
        name, code, virtual, text, modifier = KEYS[key]
        self.last_input = time.monotonic()
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=name, code=code,
                  windowsVirtualKeyCode=virtual, text=text, modifiers=modifier)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=code, windowsVirtualKeyCode=virtual)

    def touch(self, kind, fingers=()):
        """A raw touch event, with fingers {id: (x, y)} in the page's CSS
        pixels: "touchStart" and "touchMove" with every finger then on the
        screen, "touchEnd" and "touchCancel" with those that leave it (all
        where none are given)."""
        self.last_input = time.monotonic()
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": finger} for finger, (x, y) in dict(fingers).items()])

    def switch_away(self):
        self.last_input = time.monotonic()
        switch_away(self.evaluate)

    def switch_back(self):
        self._mouse("mousePressed", "left", BUTTONS["left"])
        self._mouse("mouseReleased", "left", 0)

    def press_close_box(self):
        self.last_input = time.monotonic()
        self.evaluate("dispatchEvent(new PageTransitionEvent('pagehide')), 1")

    # Looking.
    def screenshot(self):
        left, top, width, height = self.field
        data = self.call("Page.captureScreenshot", format="png", optimizeForSpeed=True,
                         clip={"x": left, "y": top, "width": width, "height": height, "scale": 1})["data"]
        pixels, width, height = bgra(base64.b64decode(data))
        return driver.Image(pixels, width, height, 4 * width, self.ratio())

    def placement(self):
        return placement(self.evaluate, self.field, self.ratio())

    def window_facts(self):
        return window_facts(self.evaluate)
