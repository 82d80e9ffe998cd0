# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The Qt window as a native Wayland client (Qt's wayland platform) on the
headless sway of tests/e2e/with-wayland-compositor.sh.

The pointer and the keys come from one virtual pointer and one virtual
keyboard kept for the whole run (waylandwire.py); a pointer move is a jump
to the place, as a warp or a pen coming into range is. Screenshots are the
compositor's copies of the client area (wlr-screencopy), in the output's
device pixels; the window's place, focus and close come from sway. What the window asks of the compositor (its title, app id,
size limits, parent, decorations) is read from libwayland's own log of the
program's requests (WAYLAND_DEBUG=client), kept apart from what the program
writes on standard error. Wayland has no window icons in Qt 6.4: a
compositor shows the icon of the desktop entry named by the app id, so the
facts give that entry's icons.

Options: desktop=PATH the desktop entry the build made, icons=DIR its icons
(a SIZExSIZE folder for each size, as the build's packaging/icons)."""
import math
import os
import re
import struct
import threading
import time
import zlib

from .. import driver
from ..process import Process
from ..platforms import sway, waylandwire

WINDOW_SECONDS = 30
GONE_SECONDS = 10
# libwayland's log lines: "[time] -> interface@id.message(arguments)" for a
# request and the same without the arrow for an event; since libwayland 1.23
# the time is followed by the queue's name in braces, and each object is
# "interface#id". An event for an object already gone starts "discarded" and
# is not read.
_LOG_LINE = re.compile(r"^\[\s*\d+\.\d+\] ")
_REQUEST = re.compile(r"^\[\s*\d+\.\d+\]\s+(?:\{[^}]*\}\s+)?(->\s+)?(\w+)[@#](\d+)\.(\w+)\((.*)\)$")


class RequestLog:
    """The top-level windows a program made, from libwayland's log lines on
    its standard error (read as it runs): for each its title, app id, size
    limits, whether it has a parent (a dialog) and the decoration mode the
    compositor set."""

    def __init__(self):
        self.toplevels = []  # in the order made
        self.live = {}  # object id: toplevel
        self.decorations = {}  # decoration object id: toplevel
        self.lock = threading.Lock()

    def take(self, line):
        """Whether the line is libwayland's; if it is, what it says is kept."""
        if not _LOG_LINE.match(line):
            return False
        with self.lock:
            self._add(line.rstrip("\n"))
        return True

    def _add(self, line):
        match = _REQUEST.match(line)
        if not match:
            return
        request, interface, number, message, arguments = match.groups()
        number = int(number)
        if request and interface == "xdg_surface" and message == "get_toplevel":
            toplevel = {"title": None, "app_id": None, "min": None, "max": None, "parent": False,
                        "decoration": None, "gone": False}
            self.toplevels.append(toplevel)
            self.live[int(re.search(r"xdg_toplevel[@#](\d+)", arguments).group(1))] = toplevel
        elif request and interface == "zxdg_decoration_manager_v1" and message == "get_toplevel_decoration":
            ids = [int(found) for found in re.findall(r"[@#](\d+)", arguments)]
            if ids[1] in self.live:
                self.decorations[ids[0]] = self.live[ids[1]]
        elif not request and interface == "zxdg_toplevel_decoration_v1" and message == "configure":
            if number in self.decorations:
                self.decorations[number]["decoration"] = {"1": "client", "2": "server"}.get(arguments.strip())
        elif request and interface == "xdg_toplevel" and number in self.live:
            toplevel = self.live[number]
            if message in ("set_title", "set_app_id"):
                toplevel[message[4:]] = arguments.strip()[1:-1]
            elif message in ("set_min_size", "set_max_size"):
                toplevel[message[4:7]] = tuple(int(value) for value in arguments.split(","))
            elif message == "set_parent":
                toplevel["parent"] = arguments.strip() != "nil"
            elif message == "destroy":
                toplevel["gone"] = True
                del self.live[number]

    def windows(self):
        """The top-level windows the program has made so far."""
        with self.lock:
            return [dict(toplevel) for toplevel in self.toplevels]


def read_png(path):
    """An 8-bit RGBA or RGB PNG (no interlace) as an `Image`."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    offset, chunks, header = 8, b"", None
    while offset < len(data):
        size, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + size]
        offset += 12 + size
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: a PNG kind this reader does not take")
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(chunks)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                estimate = left + up - corner
                near = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up),
                           (abs(estimate - corner), 2, corner))[2]
                line[i] = (line[i] + near) & 255
        rows.append(bytes(line))
        previous = line
    pixels = bytearray()
    for line in rows:
        for x in range(width):
            red, green, blue = line[x * channels:x * channels + 3]
            alpha = line[x * channels + 3] if channels == 4 else 255
            pixels += bytes((blue, green, red, alpha))
    return driver.Image(bytes(pixels), width, height, 4 * width)


class Wayland(driver.Driver):
    name = "wayland"

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        for name in ("WAYLAND_DISPLAY", "SWAYSOCK"):
            if not os.environ.get(name):
                raise RuntimeError(f"{name} is not set: run under tests/e2e/with-wayland-compositor.sh")
        self.ipc = sway.Ipc()
        outputs = self.ipc.outputs()
        if len(outputs) != 1:
            raise RuntimeError(f"the driver wants one output, sway has {len(outputs)}")
        self.output = outputs[0]
        rect = self.output["rect"]
        self.layout = (rect["x"] + rect["width"], rect["y"] + rect["height"])
        self.connection = waylandwire.Connection()
        self.input = waylandwire.VirtualInput(self.connection, self.layout)
        self.copier = waylandwire.Screencopy(self.connection)
        self.process = None
        self.requests = None  # the RequestLog of the program running
        self.view = None  # sway's container of the game's window
        self.client = None  # (x, y, width, height) in logical pixels of the layout
        self.other = None

    def describe(self):
        rect = self.output["rect"]
        return (f"{self.name}: Qt's wayland platform on {self.ipc.version()}, output {self.output['name']} "
                f"{rect['width']}x{rect['height']} logical at scale {self.ratio():g}")

    def ratio(self):
        return float(self.output.get("scale", 1))

    def _park(self):
        """The pointer to the output's top-right corner, beside the windows."""
        self.input.move(self.layout[0] - 1, 0)

    # Running the program.
    def start(self, which=driver.GAME, arguments=()):
        path = self.programs.get(which)
        if not path:
            raise driver.NotOffered(f"no {which} program given to the runner")
        self.stop()
        self._park()
        environment = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        environment.pop("DISPLAY", None)
        self.last_input = time.monotonic()
        self.requests = RequestLog()
        self.process = Process([path, *arguments], environment, self.requests.take)
        if which != driver.GAME:
            return
        deadline = time.monotonic() + WINDOW_SECONDS
        while True:
            view = self._game_view()
            if view and view["rect"]["width"] > 0:
                break
            if time.monotonic() > deadline or self.process.status is not None:
                self.process.wait(2)
                raise RuntimeError(f"no window titled Rallo within {WINDOW_SECONDS} s; stderr: "
                                   f"{self.process.stderr()}")
            time.sleep(0.02)
        # Qt must run natively: sway says "xwayland" for an X11 client.
        if view.get("shell") != "xdg_shell":
            raise RuntimeError(f"the game's window is no native Wayland window: shell {view.get('shell')!r}")
        self.view = view
        rect, inner = view["rect"], view["window_rect"]
        self.client = (rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"])
        # sway shows a window from the frame after it maps it: wait for the
        # field, black on most of a grid of points.
        while True:
            image = self.screenshot()
            grid = [image.pixel(x * image.width // 8, y * image.height // 6) for x in range(1, 8) for y in range(1, 6)]
            if grid.count(0) > len(grid) // 2:
                break
            if time.monotonic() > deadline:
                raise RuntimeError("the game's window never showed its field")
            time.sleep(0.01)

    def _game_view(self):
        if not self.process:
            return None
        for view in self.ipc.settled_views():
            if view.get("pid") == self.process.pid and view.get("name") == "Rallo":
                return view
        return None

    def ended(self, seconds):
        if not self.process or not self.process.wait(seconds):
            return None
        process = self.process
        dialogs = [window["title"] for window in self.requests.windows() if window["parent"]]
        return driver.Ending(status=process.status, seconds=process.ended_at - self.last_input,
                             stdout=process.stdout(), stderr=process.stderr(), dialogs=dialogs)

    def stop(self):
        self._close_other()
        if self.process:
            pid = self.process.pid
            self.process.kill()
            self.process = None
            deadline = time.monotonic() + GONE_SECONDS
            while time.monotonic() < deadline and any(view.get("pid") == pid for view in self.ipc.views()):
                time.sleep(0.02)
        self.view = self.client = None

    def close(self):
        self.stop()
        self.connection.close()
        self.ipc.close()

    # Input.
    def _sending(self):
        self.last_input = time.monotonic()

    def move_pointer(self, x, y):
        self._sending()
        left, top = self.client[:2]
        # The virtual pointer moves by whole logical pixels: to the one the
        # point is in.
        self.input.move(left + math.floor(x), top + math.floor(y))

    def click(self, button):
        self._sending()
        self.input.click(button)

    def press_key(self, key):
        self._sending()
        self.input.key(key)

    def switch_away(self):
        if not self.other:
            self.other = waylandwire.OtherWindow(self.connection)
        self.ipc.command(f'[title="^{waylandwire.OTHER_TITLE}$"] focus')
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            views = self.ipc.settled_views()
            game = [view for view in views if view["id"] == self.view["id"]]
            other = [view for view in views if view.get("name") == waylandwire.OTHER_TITLE]
            if game and other and not game[0]["focused"] and other[0]["focused"]:
                return
            time.sleep(0.02)
        raise RuntimeError("the other window did not take the focus")

    def switch_back(self):
        """A click where the pointer is, over the window, as sway gives the
        focus on a click."""
        self.click("left")

    def _close_other(self):
        if self.other:
            self.other.destroy()
            self.other = None

    def press_close_box(self):
        """What sway's close does (its decorations draw no close box): the
        xdg_toplevel close event."""
        self._sending()
        self.ipc.command(f"[con_id={self.view['id']}] kill")

    # Looking.
    def screenshot(self):
        pixels, width, height, stride = self.copier.capture(*self.client)
        pixels = bytearray(pixels)
        if stride == 4 * width:  # the fourth byte is no alpha
            pixels[3::4] = b"\xff" * (width * height)
        else:
            for row in range(height):
                pixels[row * stride + 3:row * stride + 4 * width:4] = b"\xff" * width
        return driver.Image(bytes(pixels), width, height, stride, self.ratio())

    def placement(self):
        # sway draws no border or title bar here: the view is the client.
        # Its layout is in logical pixels, the output's scale its ratio.
        scale = self.ratio()
        device = lambda rect: tuple(round(rect[side] * scale) for side in ("x", "y", "width", "height"))
        return device(self._game_view()["rect"]), device(self.ipc.outputs()[0]["rect"])

    def window_facts(self):
        windows = [window for window in self.requests.windows() if not window["parent"] and not window["gone"]]
        if not windows:
            raise RuntimeError("the game made no top-level window")
        asked = windows[0]
        view = self._game_view() or self.view
        # On Wayland no request asks for a minimize or a maximize box: the
        # decorations have them or not. sway's (server-side) draw none; Qt's
        # own (client-side, where the compositor offers none) draw both.
        client_side = asked["decoration"] != "server"
        return driver.WindowFacts(title=view.get("name"), client_size=tuple(self.client[2:]),
                                  min_size=asked["min"], max_size=asked["max"], icons=self._icons(asked["app_id"]),
                                  minimize_box=client_side, maximize_box=client_side)

    def _icons(self, app_id):
        """The icons of the desktop entry named by the app id, or None."""
        entry, folder = self.options.get("desktop"), self.options.get("icons")
        if not entry or not folder:
            raise driver.NotOffered("wayland: window_facts needs --option desktop=... and --option icons=...")
        if not app_id or os.path.basename(entry) != f"{app_id}.desktop":
            return None
        with open(entry, encoding="utf-8") as file:
            names = [line.split("=", 1)[1].strip() for line in file if line.startswith("Icon=")]
        if not names:
            return None
        icons = []
        for size in sorted(os.listdir(folder)):
            path = os.path.join(folder, size, f"{names[0]}.png")
            if os.path.exists(path):
                icons.append(read_png(path))
        return icons or None
