# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser page in WebKitGTK's MiniBrowser on the X server of
tests/e2e/with-x-server.sh, under WebKitWebDriver (platforms/webkit.py).
WebDriver opens the page and evaluates in it; the pointer and the keys go
through the X server (xdotool's XTEST) and the screen is read from the
root window, as a player's input comes and as the player sees it:
WebKitWebDriver's own screenshots paint the page anew when asked, so they
show frames the screen never showed, and its pointerUp for the right
button arrives as a left release. W3C WebDriver runs no script before the
page's own, so the page is served from 127.0.0.1 with the driver's scripts
put ahead of its policy (which then does not cover them). Device pixel
ratio 1. See page.py for what it shares with the gecko driver."""
import os
import time

from .. import driver
from ..platforms import pageserver, webkit
from ..platforms.xlib import Display
from .browser import HEIGHT, WIDTH
from .page import PageDriver
from .xdriver import BUTTONS, KEYS, run

# Where the last pointer move over the page was, in its CSS pixels.
POINTER_WATCH = ("(addEventListener('pointermove', event => ralloDriver.pointer = [event.clientX, event.clientY],"
                 " { capture: true }), 1)")


class WebKit(PageDriver):
    name = "webkit"
    needs = (webkit.WEBKIT_DRIVER, "xdotool")

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        if self.options.get("scale", "1") != "1":
            raise driver.NotOffered("webkit: device pixel ratio 1 only")
        self.display = Display()
        self.server = pageserver.PageServer(background=True)
        self.browser = None
        try:
            self.browser = webkit.WebKit()
            self._fit_window()
            # The keys go to the window, wherever the pointer is: without
            # a window manager the X server's focus otherwise follows the
            # pointer, which a start puts off the window.
            window = run("timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--class", "MiniBrowser")
            if not window:
                raise RuntimeError("no MiniBrowser window on the screen")
            run("xdotool", "windowfocus", "--sync", window.split()[0])
        except BaseException:
            self.close()
            raise
        self.origin = None  # the page's top-left corner on the screen

    def describe(self):
        return (f"WebKitGTK {self.browser.capabilities.get('browserVersion')} MiniBrowser on X "
                f"{os.environ.get('DISPLAY')}, {self.drawing()}")

    def _fit_window(self):
        """The window's page the design's size: the window's size less what
        its toolbar takes."""
        width, height = WIDTH, HEIGHT
        for _ in range(3):
            self.browser.call("POST", "/window/rect", {"x": 0, "y": 0, "width": width, "height": height})
            inner = self.browser.evaluate("[innerWidth, innerHeight]")
            if inner == [WIDTH, HEIGHT]:
                return
            width, height = width + WIDTH - inner[0], height + HEIGHT - inner[1]
        raise RuntimeError(f"MiniBrowser's page is {inner[0]} x {inner[1]}, not {WIDTH} x {HEIGHT}")

    def open(self, path, fragment):
        with open(path, "rb") as file:
            page = file.read()
        scripts = b"".join(b"<script>" + script.encode() + b"</script>" for script in self.scripts())
        head = page.index(b"<head>") + len(b"<head>")
        self.server.pages["/" + os.path.basename(path)] = page[:head] + scripts + page[head:]
        width, height = self.display.size()
        run("xdotool", "mousemove", str(width - 1), str(height - 1))  # off the window
        self.browser.call("POST", "/url", {"url": f"{self.server.url}/{os.path.basename(path)}{fragment}"})

    def _find_origin(self):
        """The page's place on the screen, from where a pointer put on the
        screen arrives on the page."""
        self.evaluate(POINTER_WATCH)
        x, y = 300, 300
        run("xdotool", "mousemove", str(x), str(y))
        deadline = time.monotonic() + 5
        while not (seen := self.evaluate("ralloDriver.pointer || null")):
            if time.monotonic() > deadline:
                raise RuntimeError("the page saw no pointer moved over it on the screen")
            time.sleep(0.02)
        self.origin = (x - round(seen[0]), y - round(seen[1]))
        width, height = self.display.size()
        run("xdotool", "mousemove", str(width - 1), str(height - 1))  # off the window again

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def stop(self):
        if self.opened:
            self.browser.call("POST", "/url", {"url": "about:blank"})
        super().stop()

    def close(self):
        if self.browser:
            self.stop()
            self.browser.close()
        self.server.close()
        self.display.close()

    # Input, through the X server.
    def move_pointer(self, x, y):
        if self.origin is None:
            self._find_origin()
        self._sent()
        left, top = self.field[:2]
        run("xdotool", "mousemove", str(self.origin[0] + round(left + x)), str(self.origin[1] + round(top + y)))

    def click(self, button):
        self._sent()
        run("xdotool", "click", BUTTONS[button])

    def press_key(self, key):
        self._sent()
        run("xdotool", "key", KEYS[key])

    # Looking: the screen.
    def screenshot(self):
        if self.origin is None:
            self._find_origin()
        left, top, width, height = self.field
        return self.display.grab((self.origin[0] + round(left), self.origin[1] + round(top), width, height))
