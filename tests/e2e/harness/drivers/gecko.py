# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser page in Debian's Firefox ESR, over WebDriver BiDi
(platforms/firefox.py): each page in a tab of its own with a viewport of
the design's client size, the driver's recorder as a preload script, input
through BiDi's actions. On an X server (DISPLAY set, as under
tests/e2e/with-x-server.sh) Firefox shows its window there and the screen
is read from the X server; elsewhere it runs headless and the screen comes
from BiDi's screenshots, which now and then wait 10 s for a frame. Option
scale=N sets the device pixel ratio; option drawing=page takes
OffscreenCanvas away. See page.py for what it shares with the webkit
driver."""
import base64
import os

from .. import driver
from ..platforms import firefox
from ..platforms.xlib import Display
from .browser import HEIGHT, WIDTH, bgra
from .page import PageDriver
from .xdriver import run

# The WebDriver key values of the harness's keys.
KEYS = {"Shift": "\ue008", "Escape": "\ue00c", "Down": "\ue015", "Return": "\ue006"}
BUTTONS = {"left": 0, "middle": 1, "right": 2}


# Whether Firefox runs on an X server (DISPLAY set, as under
# tests/e2e/with-x-server.sh), whose screen the driver reads and whose
# pointer it moves with xdotool, or headless, needing neither.
ON_X = bool(os.environ.get("DISPLAY"))


class Gecko(PageDriver):
    name = "gecko"
    needs = (firefox.FIREFOX, "xdotool") if ON_X else (firefox.FIREFOX,)

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        # On an X server Firefox shows its window there and the screen is
        # read from the X server: a headless Firefox's own screenshots now
        # and then wait 10 s for a frame after a click or a key, a menu's
        # opening among them.
        self.display = Display() if ON_X else None
        self.browser = firefox.Firefox(headless=self.display is None)
        self.origin = None  # the page's top-left corner on the X screen
        self.context = None
        self.pointer = (0, 0)
        for script in self.scripts():
            self.browser.call("script.addPreloadScript", functionDeclaration=f"() => {{ {script} }}")

    def describe(self):
        where = f"on X {os.environ['DISPLAY']}" if self.display else "headless"
        return (f"Firefox {self.browser.capabilities.get('browserVersion')}, {where}, device pixel ratio "
                f"{self.ratio():g}, {self.drawing()}")

    def ratio(self):
        return float(self.options.get("scale", 1))

    # Each page in a tab of its own, closed with it: a page navigated away
    # from lingers in the tab's history with its worker, and the next
    # page's screenshots then stall for seconds.
    def open(self, path, fragment):
        self.context = self.browser.call("browsingContext.create", type="tab")["context"]
        self.browser.call("browsingContext.setViewport", context=self.context,
                          viewport={"width": WIDTH, "height": HEIGHT}, devicePixelRatio=self.ratio())
        self.browser.call("browsingContext.activate", context=self.context)
        self.browser.call("browsingContext.navigate", context=self.context, url="file://" + path + fragment,
                          wait="interactive")
        if self.display:
            width, height = self.display.size()
            run("xdotool", "mousemove", str(width - 1), str(height - 1))  # the X pointer off the window
            self.origin = tuple(round(value) for value in self.evaluate("[mozInnerScreenX, mozInnerScreenY]"))

    def evaluate(self, expression):
        return self.browser.evaluate(self.context, expression)

    def stop(self):
        if self.context:
            self.browser.call("browsingContext.close", context=self.context)
            self.context = None
        super().stop()

    def close(self):
        self.stop()
        self.browser.close()
        if self.display:
            self.display.close()

    # Input.
    def _act(self, kind, id, actions, parameters=None):
        self._sent()
        source = {"type": kind, "id": id, "actions": actions}
        if parameters:
            source["parameters"] = parameters
        self.browser.call("input.performActions", context=self.context, actions=[source])

    def _mouse(self, actions):
        self._act("pointer", "mouse", actions, {"pointerType": "mouse"})

    def move_pointer(self, x, y):
        self.pointer = (x, y)
        left, top = self.field[:2]
        self._mouse([{"type": "pointerMove", "x": round(left + x), "y": round(top + y), "origin": "viewport"}])

    def click(self, button):
        self._mouse([{"type": "pointerDown", "button": BUTTONS[button]},
                     {"type": "pointerUp", "button": BUTTONS[button]}])

    def press_key(self, key):
        self._act("key", "keyboard", [{"type": "keyDown", "value": KEYS[key]}, {"type": "keyUp", "value": KEYS[key]}])

    # Looking.
    def screenshot(self):
        left, top, width, height = self.field
        if self.display:
            ratio = self.ratio()
            return self.display.grab((self.origin[0] + round(left * ratio), self.origin[1] + round(top * ratio),
                                      round(width * ratio), round(height * ratio)), ratio)
        data = self.browser.call("browsingContext.captureScreenshot", context=self.context,
                                 clip={"type": "box", "x": left, "y": top, "width": width, "height": height})["data"]
        pixels, width, height = bgra(base64.b64decode(data))
        return driver.Image(pixels, width, height, 4 * width, self.ratio())
