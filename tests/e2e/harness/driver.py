# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What a front end's driver offers the scenarios: the one interface every
platform implements.

A driver runs one program at a time: the game, or an error-exit program (the
real window set up into a run-time error, started with the error's name as its
one argument). The scenarios start it, play it through the driver's methods
and read what it shows; they never reach the platform themselves.

Units. Pointer positions, window sizes and size hints are in the client
area's logical pixels: the game's design pixels, 1016 x 741 for the whole
client, origin at its top-left. A screenshot is in device pixels and carries
the device pixel ratio (`Image.ratio`): logical pixel (x, y) covers device
pixels x * ratio ... (x + 1) * ratio - 1, likewise in y.

What a driver cannot do it says by raising `NotOffered` with the reason;
never by doing nothing. A scenario that meets `NotOffered` is reported as not
applicable, which the runner shows (and counts as a failure unless it is told
to allow it).

Waiting is the scenarios' business: a driver sends the input and returns at
once (after the platform has taken it, not after the program has acted on
it); the scenarios poll the screen for what they expect.

A new driver subclasses `Driver`, implements every method below that its
platform offers, and is named in `drivers/__init__.py`.
"""
import dataclasses
import time
from typing import Optional, Sequence


class NotOffered(Exception):
    """The driver cannot do what was asked on this platform or in this
    configuration; the message says what and why."""


@dataclasses.dataclass
class Image:
    """A picture of 32-bit pixels, row after row: each pixel four bytes, blue,
    green, red, alpha (alpha 255 for a screenshot). `stride` is the bytes of
    one row; `ratio` the device pixels per logical pixel."""
    pixels: bytes
    width: int
    height: int
    stride: int
    ratio: float = 1.0

    def pixel(self, x, y):
        """0xRRGGBB of the device pixel (x, y)."""
        offset = y * self.stride + 4 * x
        return int.from_bytes(self.pixels[offset:offset + 3], "little")

    def alpha(self, x, y):
        return self.pixels[y * self.stride + 4 * x + 3]


@dataclasses.dataclass
class WindowFacts:
    """What the window system knows of the game's window. A field the
    platform cannot tell is None; a scenario that needs it fails on None."""
    title: Optional[str]
    client_size: Optional[tuple]      # (width, height), logical pixels
    min_size: Optional[tuple]         # the size hints, logical pixels
    max_size: Optional[tuple]
    icons: Optional[Sequence[Image]]  # every size the window offers, with alpha
    minimize_box: Optional[bool]      # whether the window asks for one
    maximize_box: Optional[bool]


@dataclasses.dataclass
class Ending:
    """How a program ended. `seconds` runs from the driver's last input (or
    the start, if none was sent) to the process's exit: how long the ending
    took. `dialogs` are the titles of the dialog
    windows (message boxes) it showed while it ran, None where the driver
    cannot see them."""
    status: int            # exit status; a death by signal N is -N
    seconds: float
    stdout: str
    stderr: str
    dialogs: Optional[Sequence[str]]


GAME = "game"
ERROR_EXIT = "error-exit"


class Driver:
    """A platform's way of running and playing the program. Construct it with
    the programs' paths; `start` one, play it, `stop` it."""

    name = "abstract"
    needs = ()  # the programs it runs that a machine may lack: the runner skips without them

    def __init__(self, programs, options=()):
        """programs: {GAME: path, ERROR_EXIT: path or None}. options: the
        runner's --option KEY=VALUE pairs as a dict, for the driver alone
        (for example scale=2)."""
        self.programs = programs
        self.options = dict(options)
        self.last_input = time.monotonic()

    def describe(self):
        """One line on what this driver runs on, for the runner's report."""
        return self.name

    # Running the program.
    def start(self, which=GAME, arguments=()):
        """Starts the program (GAME or ERROR_EXIT, with arguments) with the
        pointer off its window, and returns once its window is on screen
        and mapped (for ERROR_EXIT, once the process runs: its window may
        be gone before it could be seen). Raises on a program that does not
        show its window within a few seconds."""
        raise NotOffered(f"{self.name}: start")

    def ended(self, seconds):
        """Waits at most `seconds` for the program to end and returns its
        `Ending`, or None while it still runs."""
        raise NotOffered(f"{self.name}: ended")

    def stop(self):
        """Ends the program if it still runs and everything it opened; the
        next `start` may follow at once."""

    def close(self):
        """At the end of the whole run: releases what the driver holds."""

    # Input. Each marks `self.last_input = time.monotonic()` when sent.
    def move_pointer(self, x, y):
        """Moves the pointer to (x, y) of the client area."""
        raise NotOffered(f"{self.name}: move_pointer")

    def click(self, button):
        """Presses and releases a mouse button where the pointer is:
        "left", "middle" or "right"."""
        raise NotOffered(f"{self.name}: click")

    def press_key(self, key):
        """Presses and releases one key: "Shift", "Escape", "Down", "Return"."""
        raise NotOffered(f"{self.name}: press_key")

    def switch_away(self):
        """Gives another window the focus, clear of the game's; returns once
        the game's window has lost it."""
        raise NotOffered(f"{self.name}: switch_away")

    def switch_back(self):
        """Gives the focus back to the game's window as a user would: a left
        click where the pointer is (the scenario has put it over the client),
        or where the platform has no such way, the platform's own; returns
        at once."""
        raise NotOffered(f"{self.name}: switch_back")

    def press_close_box(self):
        """Closes the window as its close box does (without a window manager:
        the WM_DELETE_WINDOW message a close box would send)."""
        raise NotOffered(f"{self.name}: press_close_box")

    # Looking.
    def screenshot(self):
        """The client area now, as an `Image` in device pixels."""
        raise NotOffered(f"{self.name}: screenshot")

    def ratio(self):
        """Device pixels per logical pixel of the game's window."""
        return 1.0

    def window_facts(self):
        """The `WindowFacts` of the game's window."""
        raise NotOffered(f"{self.name}: window_facts")

    def placement(self):
        """((x, y, width, height) of the game's window with its frame, the
        same of the screen's available area: the screen less its panels),
        both in the screen's device pixels."""
        raise NotOffered(f"{self.name}: placement")
