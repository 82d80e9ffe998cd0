# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What the drivers whose program shows its window on an X server share: the
X server under tests/e2e/with-x-server.sh (DISPLAY set, RALLO_WINDOW_MANAGER
"openbox" or "none"), xdotool for the pointer and the keys, the screen read
with XGetImage, the window's facts from its properties."""
import os
import subprocess
import time

from .. import driver
from ..process import Process
from ..platforms.xlib import Display, MapWatch

KEYS = {"Shift": "Shift_L", "Escape": "Escape", "Down": "Down", "Return": "Return"}
BUTTONS = {"left": "1", "middle": "2", "right": "3"}
WINDOW_SECONDS = 30  # for the window to show; Wine's first start is slow


def run(*command, timeout=20):
    """Runs a helper program to its end and returns what it printed."""
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    return done.stdout.strip()


class XDriver(driver.Driver):
    """The X server's side of a driver; a subclass says how to start its
    program (`command`, `environment`) and its device pixel ratio."""

    needs = ("xdotool",)

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        self.display = Display()
        self.watch = MapWatch()
        self.window_manager = os.environ.get("RALLO_WINDOW_MANAGER", "none")
        self.process = None
        self.window = None
        self.client = None  # (x, y, width, height) in device pixels
        self.other = None

    def describe(self):
        width, height = self.display.size()
        return f"{self.name} on X {os.environ.get('DISPLAY')} {width}x{height}, window manager {self.window_manager}"

    def command(self, path, arguments):
        return [path, *arguments]

    def environment(self):
        return dict(os.environ)

    # Running the program.
    def start(self, which=driver.GAME, arguments=()):
        path = self.programs.get(which)
        if not path:
            raise driver.NotOffered(f"no {which} program given to the runner")
        self.stop()
        width, height = self.display.size()
        run("xdotool", "mousemove", str(width - 10), str(height - 10))  # off the window
        self.watch.clear()
        self._sending()
        self.process = Process(self.command(path, arguments), self.environment())
        if which != driver.GAME:
            return
        found = run("timeout", str(WINDOW_SECONDS), "xdotool", "search", "--sync", "--onlyvisible", "--name",
                    "^Rallo$", timeout=WINDOW_SECONDS + 10).split("\n")[0]
        if not found:
            raise RuntimeError(f"no window named Rallo within {WINDOW_SECONDS} s; stderr: "
                               f"{self.process.stderr()}")
        self.window = int(found)
        # Once the window manager has framed it, the program may fit its
        # window to the area the frame leaves: the client, once it has
        # stayed put for a moment.
        deadline, settled = time.monotonic() + 5, None
        while time.monotonic() < deadline:
            self.client = self.display.rect(self.window)
            if self.client and self.client == settled:
                break
            settled = self.client
            time.sleep(0.2)

    def ended(self, seconds):
        if not self.process or not self.process.wait(seconds):
            return None
        process = self.process
        self.watch.settle()
        return driver.Ending(status=process.status, seconds=process.ended_at - self.last_input,
                             stdout=process.stdout(), stderr=process.stderr(), dialogs=self.watch.dialogs())

    def stop(self):
        self._close_other()
        if self.process:
            self.process.kill()
            self.process = None
            self._wait_gone()
        self.window = self.client = None

    def _wait_gone(self):
        """Until no window named Rallo is left; Wine takes a moment."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and run("xdotool", "search", "--onlyvisible", "--name", "^Rallo$"):
            time.sleep(0.05)

    def close(self):
        self.stop()
        self.watch.close()
        self.display.close()

    # Input.
    def _sending(self):
        """Marks the moment an input goes out (before: the program may end
        while the sending command is still finishing)."""
        self.last_input = time.monotonic()

    def _device(self, x, y):
        ratio = self.ratio()
        return self.client[0] + round(x * ratio), self.client[1] + round(y * ratio)

    def move_pointer(self, x, y):
        self._sending()
        run("xdotool", "mousemove", *map(str, self._device(x, y)))

    def click(self, button):
        self._sending()
        run("xdotool", "click", BUTTONS[button])

    def press_key(self, key):
        self._sending()
        run("xdotool", "key", KEYS[key])

    def switch_away(self):
        self._close_other()
        width, height = self.display.size()
        other_width, other_height = 80, 50
        left, top = width - other_width - 30, height - other_height - 30
        x, y, client_width, client_height = self.client
        if left < x + client_width and top < y + client_height:
            raise driver.NotOffered("the screen has no room for another window clear of the game's")
        self.other = subprocess.Popen(["xmessage", "-geometry", f"{other_width}x{other_height}+{left}+{top}",
                                       "-title", "other", "other"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = run("timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^other$",
                    timeout=15).split("\n")[0]
        if not found:
            raise RuntimeError("the other window did not show")
        if self.window_manager == "none":
            # No window manager gives a new window the focus; do as one would.
            run("xdotool", "windowfocus", found)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if run("xdotool", "getwindowfocus") != str(self.window):
                return
            time.sleep(0.02)
        raise RuntimeError("the other window did not take the focus")

    def switch_back(self):
        if self.window_manager == "none":
            # Without a window manager a click gives no focus: set it.
            self._sending()
            run("xdotool", "windowfocus", str(self.window))
        else:
            self.click("left")

    def _frame(self):
        """The top-level window that holds the client: the window manager's
        frame, or the client itself where none runs."""
        frame = self.window
        while True:
            parent = self.display.parent(frame)
            if not parent or parent == self.display.root:
                return frame
            frame = parent

    def _close_other(self):
        if self.other:
            self.other.kill()
            self.other.wait()
            self.other = None

    def press_close_box(self):
        if self.window_manager == "none":
            self._sending()
            self.display.delete_window(self.window)
            return
        # The window manager's frame holds the client; the close box sits at
        # its top right (openbox's default theme).
        x, y, width, _ = self.display.rect(self._frame())
        run("xdotool", "mousemove", str(x + width - 11), str(y + 10))
        self.click("left")

    # Looking.
    def screenshot(self):
        return self.display.grab(self.client, self.ratio())

    def placement(self):
        return self.display.rect(self._frame()), self.display.work_area()

    def window_facts(self):
        ratio = self.ratio()
        display, window = self.display, self.window
        logical = lambda width, height: (round(width / ratio), round(height / ratio))
        hints = display.property(window, "WM_NORMAL_HINTS")
        min_size = max_size = None
        if hints and len(hints[2]) >= 9:
            flags = hints[2][0]
            if flags & 16:  # PMinSize
                min_size = logical(hints[2][5], hints[2][6])
            if flags & 32:  # PMaxSize
                max_size = logical(hints[2][7], hints[2][8])
        icons = []
        found = display.property(window, "_NET_WM_ICON")
        values = found[2] if found else []
        while len(values) >= 2:
            width, height = values[0], values[1]
            argb = values[2:2 + width * height]
            values = values[2 + width * height:]
            pixels = b"".join((value & 0xFFFFFFFF).to_bytes(4, "little") for value in argb)
            icons.append(driver.Image(pixels, width, height, 4 * width))
        # The Motif hints: a flag says the functions (1) or the decorations
        # (2) are given; bit 1 of either means "all but those named". A
        # window without them leaves both boxes to the window manager.
        motif = display.property(window, "_MOTIF_WM_HINTS")
        flags, functions, decorations = (motif[2][:3] if motif and len(motif[2]) >= 3 else (0, 0, 0))
        given = lambda field, flag, bit: not flags & flag or bool(field & bit) != bool(field & 1)
        minimize = given(functions, 1, 8) or given(decorations, 2, 32)
        maximize = given(functions, 1, 16) or given(decorations, 2, 64)
        return driver.WindowFacts(title=display.title(window), client_size=logical(*self.client[2:]),
                                  min_size=min_size, max_size=max_size, icons=icons or None,
                                  minimize_box=minimize, maximize_box=maximize)
