#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Plays the real rallo.exe under Wine in a real X server as a person would:
xdotool moves the mouse, clicks and types, and the screen's pixels say what
the game shows.

    end_to_end.py RALLO.EXE

Run it under tests/e2e/with-x-server.sh openbox and tests/win32/with-wine.sh,
which give it DISPLAY and a fresh WINEPREFIX.
"""
import ctypes
import os
import re
import signal
import subprocess
import sys
import time
import unittest

RALLO = None  # the program under test, from the command line
GREEN, BLACK, WHITE, BLUE = 0x80FF80, 0x000000, 0xFFFFFF, 0x0000FF
PIXELS_PER_STEP = 3 * 1016 / 165.74944  # the ball's 3 field units across


def output(*command, timeout=20):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout).stdout.strip()


def xdotool(*arguments):
    output("xdotool", *arguments)


def window_rect(window):
    """The window's place on the screen and its size, as xwininfo gives them."""
    info = output("xwininfo", "-id", window)
    number = lambda label: int(re.search(label + r":\s*(-?\d+)", info).group(1))
    return (number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
                ("other_functions", ctypes.c_void_p * 5)]


class Screen:
    """The X server's screen, read with XGetImage through libX11: a look takes
    a few milliseconds, so its moment is known closely."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def grab(self, rect):
        x, y, width, height = rect
        image = self.x11.XGetImage(self.display, self.root, x, y, width, height, ctypes.c_ulong(-1).value, 2)
        if not image:
            raise RuntimeError(f"XGetImage of {rect} failed")
        try:
            shot = image.contents
            if shot.depth != 24 or shot.bits_per_pixel != 32 or shot.byte_order != 0:
                raise ValueError("not a 24-bit screen at 32 bits a pixel, least significant byte first")
            return Image(ctypes.string_at(shot.data, shot.bytes_per_line * height), width, height,
                         shot.bytes_per_line)
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))


class Image:
    """A picture of 32-bit pixels, 0xRRGGBB in the low three bytes."""

    def __init__(self, pixels, width, height, stride):
        self.pixels, self.width, self.height, self.stride = pixels, width, height, stride

    def pixel(self, x, y):
        offset = y * self.stride + 4 * x
        return int.from_bytes(self.pixels[offset:offset + 3], "little")

    def colours(self):
        return {value & 0xFFFFFF for value in set(memoryview(self.pixels).cast("I"))}

    def places(self, colour):
        """The byte offsets of the pixels of the colour, in order. A match
        across two pixels moves the search on by one byte only, so that it
        hides no pixel."""
        needle = colour.to_bytes(3, "little")
        offset = self.pixels.find(needle)
        while offset >= 0:
            if offset % 4 == 0:
                yield offset
            offset = self.pixels.find(needle, offset + (4 if offset % 4 == 0 else 1))

    def topmost(self, colour):
        """The smallest y of a pixel of the colour, or None."""
        return next((offset // self.stride for offset in self.places(colour)), None)

    def leftmost(self, colour):
        """The smallest x of a pixel of the colour, or None."""
        return min((offset % self.stride // 4 for offset in self.places(colour)), default=None)


SCREEN = None  # opened once the X server is known to be there


def screenshot(rect):
    global SCREEN
    SCREEN = SCREEN or Screen()
    return SCREEN.grab(rect)


def settled(look, wanted, seconds=2.0):
    """Looks until the look gives what is wanted or the time is up; Wine can
    take a moment to show what an event changed. Returns the last look."""
    deadline = time.monotonic() + seconds
    while True:
        seen = look()
        if wanted(seen) or time.monotonic() > deadline:
            return seen
        time.sleep(0.05)


def green_column(image, x):
    """The first and last row of green in a column, or None."""
    rows = [y for y in range(image.height) if image.pixel(x, y) == GREEN]
    return (rows[0], rows[-1]) if rows else None


class Game:
    def __init__(self):
        width, height = (int(n) for n in output("xdotool", "getdisplaygeometry").split())
        xdotool("mousemove", str(width - 10), str(height - 10))  # off the window
        # A session of its own, so that close() can end wine and all it started.
        self.process = subprocess.Popen(["timeout", "120", "wine", RALLO], start_new_session=True)
        self.id = output("timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Rallo$",
                         timeout=40).split("\n")[0]
        if not self.id:
            raise AssertionError("no Rallo window")
        self.client = window_rect(self.id)
        time.sleep(0.5)

    def close(self):
        """Ends the game if it still runs, and waits for its window to go."""
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        settled(lambda: output("xdotool", "search", "--onlyvisible", "--name", "^Rallo$"), lambda seen: not seen, 10)

    def screen(self):
        return screenshot(self.client)

    def move_mouse(self, x, y):
        xdotool("mousemove", str(self.client[0] + x), str(self.client[1] + y))
        time.sleep(0.03)

    def keys(self, *keys):
        for key in keys:
            xdotool("key", key)
            time.sleep(0.08)

    def cheat(self, n):
        """Opens the Cheats menu with a right click and picks its n-th command by keyboard."""
        self.move_mouse(500, 500)
        xdotool("click", "3")
        time.sleep(0.4)
        self.keys(*(["Down"] * n + ["Return"]))
        time.sleep(0.2)

    def computer_paddle(self):
        return green_column(self.screen(), 1012)

    def stopped_computer_paddle(self):
        """The paddle's column for a paddle that stands still: the ball crosses
        the column in a few steps, so of three looks at least two see it."""
        looks = []
        for _ in range(3):
            looks.append(self.computer_paddle())
            time.sleep(0.06)
        return looks[1] if looks[1] == looks[2] else looks[0]

    def ended(self, seconds=8):
        """The exit status, or None while the game runs."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.game = Game()
        self.addCleanup(self.game.close)

    def test_opens_a_fixed_window_named_rallo_with_the_ball_icon(self):
        self.assertEqual(output("xdotool", "getwindowname", self.game.id), "Rallo")
        self.assertEqual(self.game.client[2:], (1016, 741))
        hints = output("xprop", "-id", self.game.id, "WM_NORMAL_HINTS")
        self.assertIn("minimum size: 1016 by 741", hints)
        self.assertIn("maximum size: 1016 by 741", hints)
        self.assertIn("Icon (32 x 32)", output("xprop", "-id", self.game.id, "_NET_WM_ICON"))
        # No minimize or maximize box: the Motif hints' functions and
        # decorations leave them out (openbox draws them all the same).
        motif = output("xprop", "-id", self.game.id, "_MOTIF_WM_HINTS").split("=")[-1]
        flags, functions, decorations = (int(field, 16) for field in motif.split(",")[:3])
        self.assertEqual(flags & 3, 3, motif)
        self.assertEqual(functions & (1 | 8 | 16), 0, motif)  # all, minimize, maximize
        self.assertEqual(decorations & (1 | 32 | 64), 0, motif)

    def test_draws_the_field_and_the_first_rally_starts(self):
        first = self.game.screen()
        # The player's paddle at its design place: 15 x 143 green in its outline.
        self.assertEqual(green_column(first, 8), (321, 463))
        self.assertTrue(all(first.pixel(x, 400) == GREEN for x in range(1, 16)))
        self.assertEqual((first.pixel(0, 400), first.pixel(16, 400)), (BLACK, BLACK))
        # The score label: blue text in its black box at the top left.
        blue = sum(first.pixel(x, y) == BLUE for y in range(17) for x in range(321))
        self.assertGreater(blue, 20)
        self.assertEqual(first.pixel(600, 8), BLACK)
        # The ball: its white highlight and its greys, beside the paddles' green.
        colours = first.colours()
        self.assertTrue({WHITE, 0xC0C0C0, 0x808080, GREEN} <= colours, sorted(map(hex, colours)))
        # The rally has started: the ball has left its design place (its white
        # highlight reaches x 355 and y 307 there), and it moves.
        at = lambda image: (image.leftmost(WHITE), image.topmost(WHITE))
        time.sleep(0.2)
        later = self.game.screen()
        self.assertFalse(at(first) == at(later) == (355, 307), "the ball stays at its design place")
        self.assertNotEqual(at(first), at(later), "the ball does not move")

    def test_the_players_paddle_follows_the_mouse(self):
        for y in (200, 500, 40):
            self.game.move_mouse(100, y)
            paddle = settled(lambda: green_column(self.game.screen(), 8), lambda seen: seen == (y + 1, y + 143))
            self.assertEqual(paddle, (y + 1, y + 143), y)

    def test_right_click_opens_the_menu_where_keys_work_it(self):
        self.game.move_mouse(400, 300)
        xdotool("click", "1")
        xdotool("click", "2")
        time.sleep(0.3)
        self.assertEqual(self.game.screen().pixel(410, 310), BLACK, "a left or middle click opened something")
        xdotool("click", "3")
        menu = lambda: self.game.screen().pixel(410, 310)
        self.assertNotEqual(settled(menu, lambda seen: seen != BLACK), BLACK, "no menu at the pointer")
        self.game.keys("Escape")  # closes the menu; it does not end the game
        self.assertEqual(settled(menu, lambda seen: seen == BLACK), BLACK, "the menu did not close")
        self.assertIsNone(self.game.ended(0.1))
        self.game.cheat(3)  # Get Rid of Computer
        time.sleep(0.2)
        self.assertIsNone(self.game.computer_paddle())

    def test_closing_the_menu_is_no_return_to_the_window(self):
        self.game.cheat(2)  # Stop Computer Paddle
        stopped = self.game.stopped_computer_paddle()
        time.sleep(0.3)
        self.assertEqual(self.game.stopped_computer_paddle(), stopped, "the computer's paddle did not stop")
        for _ in range(2):
            self.game.move_mouse(500, 500)
            xdotool("click", "3")
            time.sleep(0.4)
            self.game.keys("Escape")
            time.sleep(0.3)
            self.assertEqual(self.game.stopped_computer_paddle(), stopped, "a closed menu re-served")
        self.assertIsNone(self.game.ended(0.1))

    def test_returning_from_another_window_reserves(self):
        self.game.cheat(2)  # Stop Computer Paddle: a re-serve shows as a jump of the paddle
        stopped = self.game.stopped_computer_paddle()
        time.sleep(0.3)
        self.assertEqual(self.game.stopped_computer_paddle(), stopped, "the computer's paddle did not stop")
        reserved = 0
        for _ in range(3):
            before = self.game.stopped_computer_paddle()
            other = subprocess.Popen(["xmessage", "-geometry", "80x50+1170+940", "other"])
            try:
                time.sleep(0.8)
                self.assertNotEqual(output("xdotool", "getactivewindow"), self.game.id,
                                    "the other window did not take the focus")
                self.assertEqual(self.game.stopped_computer_paddle(), before,
                                 "the paddle moved while the game was in the background")
                self.game.move_mouse(500, 300)
                xdotool("click", "1")  # back into the game
                time.sleep(0.6)
                reserved += self.game.stopped_computer_paddle() != before
            finally:
                other.kill()
                other.wait()
            if reserved:
                break
        self.assertGreater(reserved, 0, "no new rally after returning to the window")
        self.assertIsNone(self.game.ended(0.1))

    def test_shift_ends_the_game_with_status_zero(self):
        self.game.move_mouse(500, 300)
        xdotool("key", "shift")
        self.assertEqual(self.game.ended(), 0)

    # Wine's window timers fire no sooner than every 10 ms, so the game paces
    # its steps on its own deadlines. Watches the ball's x for six seconds: on
    # each straight stretch between two side walls the steps taken are its
    # distance over 18.39 pixels, a whole number. A least-squares line of the
    # looks' times against those steps, one slope for all stretches, gives
    # the seconds per step (times, not steps, carry the looks' uncertainty).
    def test_the_ball_steps_sixty_four_times_a_second(self):
        looks = []  # (seconds, x of the ball's leftmost white pixel)
        start = time.monotonic()
        while time.monotonic() - start < 6:
            before = time.monotonic()
            x = self.game.screen().leftmost(WHITE)
            looks.append(((before + time.monotonic()) / 2, x))
        # Split the looks into straight stretches: in view, and heading one way.
        stretches, stretch = [], []
        for at, x in looks + [(None, None)]:
            in_view = x is not None and 40 < x < 960
            heading = stretch[-1][1] - stretch[0][1] if stretch else 0
            turned = in_view and heading != 0 and (x - stretch[-1][1]) * heading < 0
            if not in_view or turned:
                if len(stretch) >= 3:
                    stretches.append(stretch)
                stretch = []
            if in_view:
                stretch.append((at, x))
        covariance = variance = 0.0
        for stretch in stretches:
            steps = [abs(x - stretch[0][1]) / PIXELS_PER_STEP for _, x in stretch]
            self.assertTrue(all(abs(s - round(s)) < 0.1 for s in steps), steps)
            steps = [round(s) for s in steps]
            times = [at for at, _ in stretch]
            mean_t, mean_s = sum(times) / len(times), sum(steps) / len(steps)
            covariance += sum((t - mean_t) * (s - mean_s) for t, s in zip(times, steps))
            variance += sum((s - mean_s) ** 2 for s in steps)
        seen = sum(stretch[-1][0] - stretch[0][0] for stretch in stretches)
        self.assertGreater(seen, 2.0, f"{len(looks)} looks, too few on straight stretches")
        rate = variance / covariance
        print(f"ball steps per second seen on screen: {rate:.2f} ({len(looks)} looks, {seen:.1f} s on "
              f"{len(stretches)} stretches)", file=sys.stderr)
        self.assertAlmostEqual(rate, 64, delta=0.5)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip())
    RALLO = sys.argv.pop(1)
    unittest.main(verbosity=2)
