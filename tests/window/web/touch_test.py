#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser edition on phones, tablets and a touch laptop, as headless
chromium emulates them (their screens, a mobile browser's viewport, a touch
screen), played by raw touch events as fingers play it, and on the desktop
with a mouse: the field fitted, centred and crisp on every screen, also
turned and at a new device pixel ratio; one finger anywhere steers and a
second does not; nothing zooms or scrolls; a tap of a second finger opens
the Cheats menu at that finger, with rows a finger can hit, whose items a tap
chooses and which a tap outside closes, and the same rows where a touch
screen's mouse opens it; a finger resting opens nothing; the
end control ends the game and "Play again" starts a new one; a finger down
before the field is shown throws nothing. On the test page, with its hooks.

    touch_test.py TEST_PAGE     (with Debian's /usr/bin/python3)
"""
import math
import sys
import time
import unittest

import browser_needs
from harness import driver, looks

browser = browser_needs.browser_driver()
Device = browser.Device

TEST_PAGE = None
PHONE, SMALL_PHONE, TABLET = (Device("phone", 390, 844, 3, mobile=True, touch=True),
                              Device("small phone", 360, 800, 2, mobile=True, touch=True),
                              Device("tablet", 820, 1180, 2, mobile=True, touch=True))
TOUCH_LAPTOP = Device("touch laptop", 1280, 720, 1.25, touch=True)
DESKTOP = Device("desktop", 1016, 741, 1)
TOUCH_SCREENS = (PHONE, PHONE.turned(), SMALL_PHONE, SMALL_PHONE.turned(), TABLET, TABLET.turned(), TOUCH_LAPTOP)
DEVICES = TOUCH_SCREENS + (DESKTOP,)
# Counted on the page from its start: the pointer events the browser
# cancelled (it took the touch for a pan or a zoom).
CANCELS = """window.ralloCancels = 0;
addEventListener('pointercancel', () => ++window.ralloCancels, {capture: true});"""
VIEW = "[visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop, scrollX, scrollY]"


def step_of(ratio):
    """The smallest whole number of CSS pixels that is whole device pixels."""
    return next(step for step in range(1, 17) if abs(step * ratio - round(step * ratio)) < 1e-6)


class Touch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.Browser({driver.GAME: TEST_PAGE, driver.ERROR_EXIT: None})
        cls.driver.scripts.append(CANCELS)

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    def tearDown(self):
        self.driver.stop()

    def evaluate(self, expression):
        return self.driver.evaluate(expression)

    def state(self):
        return self.evaluate("ralloTest.ask('state')")

    def start(self, device):
        self.driver.device = device
        self.driver.start()

    def until(self, look, wanted, what, seconds=3):
        deadline = time.monotonic() + seconds
        while not wanted(seen := look()):
            if time.monotonic() > deadline:
                self.fail(f"{what}: not within {seconds} s, last seen {seen}")
            time.sleep(0.01)
        return seen

    # Fingers.
    def tap(self, x, y, finger=0, held=()):
        """A finger down and up at once, beside the fingers `held` down."""
        self.driver.touch("touchStart", {**dict(held), finger: (x, y)})
        self.driver.touch("touchEnd", {finger: (x, y)})

    def two_finger_tap(self, x, y, first=(20, 20)):
        """The secondary click: a first finger down, a second's tap at (x, y)."""
        self.driver.touch("touchStart", {0: first})
        self.tap(x, y, 1, {0: first})
        self.driver.touch("touchEnd")

    def menu_shown(self):
        return self.evaluate(browser.MENU_SHOWN)

    def open_menu_by_touch(self, x, y):
        self.two_finger_tap(x, y)
        self.until(self.menu_shown, bool, f"the menu opened by a tap at {x}, {y}")

    def choose(self, text):
        items = self.evaluate("Object.fromEntries([...document.querySelectorAll('#cheats .item')].map(item => "
                              "[item.textContent, (box => [box.left, box.top, box.width, box.height])"
                              "(item.getBoundingClientRect())]))")
        left, top, width, height = items[text]
        self.tap(left + width / 2, top + height / 2)
        self.until(self.menu_shown, lambda shown: not shown, f"the menu closed by a tap on {text!r}")

    def paddle_at(self, y):
        """Waits until the player's paddle hangs from the page's y, within half
        a pixel of the window; returns how far off it is, in its pixels."""
        left, top, width, height = self.driver.field
        wanted = (y - top) * looks.CLIENT[1] / height
        off = lambda: abs(self.state()["paddleTop"] * looks.CLIENT[1] / looks.FIELD_HEIGHT - wanted)
        return self.until(off, lambda seen: seen <= 0.5, f"the paddle's top at the finger's y {y} ({wanted:.2f})")

    def assertUnmoved(self):
        self.assertEqual(self.evaluate(VIEW), [1, 0, 0, 0, 0], "zoomed or scrolled: scale, offsets, scroll")
        self.assertEqual(self.evaluate("ralloCancels"), 0, "the browser cancelled a touch")

    # Checks.
    def assertFits(self, device):
        """The field fitted to the screen, centred and shown pixel for pixel."""
        ratio, step = device.ratio, step_of(device.ratio)
        self.assertEqual(self.evaluate("[document.documentElement.clientWidth, innerWidth]"), [device.width] * 2,
                         "the layout viewport is not the device's width")
        field = left, top, width, height = self.evaluate(browser.FIELD)
        self.assertEqual(tuple(field), self.driver.field)
        for value in field:
            self.assertEqual(value, round(value), f"{field}: not whole CSS pixels")
            self.assertAlmostEqual(value * ratio, round(value * ratio), 6, f"{field}: not whole device pixels")
        self.assertLess(abs(width / height / (looks.CLIENT[0] / looks.CLIENT[1]) - 1), 0.01,
                        f"{field}: not the window's aspect")
        gaps = [left, device.width - left - width, top, device.height - top - height]
        end = self.evaluate((browser.BOX % "end") + ".concat(!document.getElementById('end').hidden)")
        if device.touch:
            self.assertTrue(end[4], "no end control")
            self.assertGreaterEqual(min(end[2:4]), 48, f"{end}: an end control too small for a finger")
            self.assertTrue(end[0] >= 0 and end[1] >= 0 and end[0] + end[2] <= device.width and
                            end[1] + end[3] <= device.height, f"the end control {end} off the screen")
            beside, above = end[0] >= left + width, end[1] + end[3] <= top
            self.assertTrue(beside or above, f"the end control {end} over the field {field}")
            # Its strip, itself and a margin either side, is not the field's.
            gaps[1 if beside else 2] -= end[2 if beside else 3] + 8
        else:
            self.assertFalse(end[4], "an end control without a touch screen")
        self.assertEqual(min(gaps), 0, f"{field}: touches no side of the screen (gaps {gaps})")
        self.assertLess(abs(gaps[0] - gaps[1]), 2 * step, f"{field}: not centred across (gaps {gaps})")
        self.assertLess(abs(gaps[2] - gaps[3]), 2 * step, f"{field}: not centred down (gaps {gaps})")
        if not device.touch:
            self.assertLessEqual((width, height), looks.CLIENT, f"{field}: larger than the window with a mouse")
        store = [round(width * ratio), round(height * ratio)]
        self.until(lambda: self.state()["store"], lambda seen: seen == store, "the backing store, CSS size x ratio")
        label = [math.ceil(looks.LABEL[i] * store[i] / looks.CLIENT[i]) + 1 for i in (0, 1)]

        def stray():
            image = self.driver.screenshot()
            self.assertEqual((image.width, image.height), tuple(store))
            return sorted(map(hex, looks.stray_colours(image, label)))

        # Once the screen shows the new frame, not the last one stretched to
        # the new size.
        self.until(stray, lambda colours: not colours, "every pixel a colour of the look, none resampled")

    def test_the_field_fits_every_screen_crisp_and_refits(self):
        for device in DEVICES:
            with self.subTest(device=device.name):
                self.start(device)
                self.assertFits(device)
                if device is DESKTOP:
                    self.assertEqual(self.driver.field, (0, 0) + looks.CLIENT, "the desktop's window moved")
                # Turned, or moved to a narrower window on a screen of another
                # ratio (chromium tells the page of a new ratio alone only
                # where it really changes).
                changed = device.turned() if device.mobile else Device(
                    device.name + ", narrower at ratio 2", device.width - 100, device.height, 2, touch=device.touch)
                self.driver.emulate(changed)
                self.assertFits(changed)

    def test_one_finger_steers_anywhere_and_a_second_does_not(self):
        for device in TOUCH_SCREENS:
            with self.subTest(device=device.name):
                self.start(device)
                left, top, width, height = self.driver.field
                # Down beside the field, clear of the end control, then across
                # it and out below.
                x, y = (left + width + 20, top + 80) if left + width + 40 < device.width else (left + 10, top - 20)
                self.driver.touch("touchStart", {0: (x, y)})
                self.paddle_at(y)
                for x, y in ((left + width / 2, top + height / 3), (left + 5, top + height - 0.5),
                             (left + width / 3, top + height + 10), (x, top + 1.25)):
                    self.driver.touch("touchMove", {0: (x, y)})
                    self.paddle_at(y)
                # A second finger does not steer; the first still does.
                second = (left + width / 2, top + height / 2)
                self.driver.touch("touchStart", {0: (x, y), 1: second})
                for moved in (top + 10, top + height - 10):
                    self.driver.touch("touchMove", {0: (x, y), 1: (second[0], moved)})
                    time.sleep(0.05)
                    self.paddle_at(y)
                self.driver.touch("touchMove", {0: (x, top + height / 2), 1: (second[0], moved)})
                self.paddle_at(top + height / 2)
                self.driver.touch("touchEnd")
                self.assertUnmoved()
                self.assertFalse(self.menu_shown(), "the second finger's drag opened the menu")

    def test_pinch_double_tap_and_flick_neither_zoom_nor_scroll(self):
        for device in TOUCH_SCREENS:
            with self.subTest(device=device.name):
                self.start(device)
                cx, cy = device.width / 2, device.height / 2
                for spread in (range(20, 150, 10), range(150, 10, -10)):  # out, then in
                    self.driver.touch("touchStart", {0: (cx - 20, cy), 1: (cx + 20, cy)})
                    for apart in spread:
                        self.driver.touch("touchMove", {0: (cx - apart, cy - apart), 1: (cx + apart, cy + apart)})
                    self.driver.touch("touchEnd")
                for _ in range(2):
                    self.tap(cx, cy)
                    time.sleep(0.05)
                for start, end in (((cx, 10), (cx, device.height - 10)), ((cx, device.height - 10), (cx, 10)),
                                   ((10, cy), (device.width - 10, cy))):
                    self.driver.touch("touchStart", {0: start})
                    for share in (0.25, 0.5, 0.75, 1):
                        self.driver.touch("touchMove", {0: tuple(a + share * (b - a) for a, b in zip(start, end))})
                    self.driver.touch("touchEnd")
                time.sleep(0.3)  # a zoom or a fling under way
                self.assertUnmoved()
                self.assertFalse(self.menu_shown(), "a pinch opened the menu")
                self.assertIsNone(self.driver.ended(0), "the game ended")

    def test_a_second_fingers_tap_opens_the_menu_at_it_whose_items_a_tap_chooses(self):
        for device in TOUCH_SCREENS:
            with self.subTest(device=device.name):
                self.start(device)
                x, y = round(device.width * 0.3), round(device.height * 0.2)
                self.open_menu_by_touch(x, y)
                self.assertEqual(self.evaluate((browser.BOX % "cheats"))[:2], [x, y], "the menu not at the finger")
                rows = self.evaluate("[...document.querySelectorAll('#cheats .item')].map(item => "
                                     "item.getBoundingClientRect().height)")
                self.assertEqual(len(rows), 4)
                self.assertGreaterEqual(min(rows), 48, f"rows {rows} too small for a finger")
                before = self.state()
                self.choose("Slow Ball Down")
                # Press and tap: the steering finger stays down.
                self.driver.touch("touchStart", {0: (x, y + 50)})
                self.tap(x + 20, y + 10, 1, {0: (x, y + 50)})
                self.until(self.menu_shown, bool, "the menu opened by press and tap")
                self.driver.touch("touchEnd")
                self.choose("Slow Ball Down")
                self.assertEqual(self.state()["interval"], before["interval"] + 20)
                self.open_menu_by_touch(x, y)
                self.choose("Stop Computer Paddle")
                stopped = self.state()
                # A tap outside closes it, choosing nothing and serving nothing.
                self.open_menu_by_touch(x, y)
                self.tap(device.width - 10, device.height - 10)
                self.until(self.menu_shown, lambda shown: not shown, "the menu closed by a tap outside")
                time.sleep(0.2)
                after = self.state()
                for what in ("interval", "paddleHeight", "computerTop"):
                    self.assertEqual(after[what], stopped[what], f"{what} changed by a tap outside the menu")
                self.assertUnmoved()

    def test_a_mouse_opens_the_menu_with_rows_a_finger_can_hit_where_a_finger_may(self):
        for device, finger in ((TOUCH_LAPTOP, True), (DESKTOP, False)):
            with self.subTest(device=device.name):
                self.start(device)
                self.driver.move_pointer(300, 200)
                self.driver.click("right")
                self.until(self.menu_shown, bool, "the menu opened by a right click")
                rows = self.evaluate("[...document.querySelectorAll('#cheats .item')].map(item => "
                                     "item.getBoundingClientRect().height)")
                if finger:
                    self.assertGreaterEqual(min(rows), 48, f"rows {rows} too small for a finger")
                else:
                    self.assertLess(max(rows), 48, f"rows {rows}: not the desktop's menu")

    def test_two_slow_ball_down_by_touch_halve_the_step_rate(self):
        self.start(PHONE.turned())
        for _ in range(2):
            self.open_menu_by_touch(300, 60)
            self.choose("Slow Ball Down")
        start = self.evaluate("ralloTest.ask('figures')")
        time.sleep(4)
        end = self.evaluate("ralloTest.ask('figures')")
        rate = (end["ticks"][0] - start["ticks"][0]) / ((end["now"] - start["now"]) / 1000)
        self.assertLessEqual(abs(rate - 32), 0.5, f"{rate:.2f} ball steps a second, not 32")

    def test_a_resting_finger_opens_nothing(self):
        for device in TOUCH_SCREENS:
            with self.subTest(device=device.name):
                self.start(device)
                left, top, width, height = self.driver.field
                still = (left + width / 2, top + height / 2)
                self.driver.touch("touchStart", {0: still})
                time.sleep(2)
                self.assertFalse(self.menu_shown(), "a finger held still opened the menu")
                # Nor a second finger that rests before it lifts.
                self.driver.touch("touchStart", {0: still, 1: (still[0] + 50, still[1])})
                time.sleep(0.7)
                self.driver.touch("touchEnd", {0: still})
                self.driver.touch("touchEnd")
                time.sleep(0.2)
                self.assertFalse(self.menu_shown(), "a second finger held still opened the menu")
                self.assertIsNone(self.driver.ended(0), "the game ended")
                self.paddle_at(still[1])

    def test_a_finger_down_before_the_field_is_shown_throws_nothing(self):
        # As the page has parsed, before its worker has opened the window.
        early = ("addEventListener('DOMContentLoaded', () => ['pointerdown', 'pointermove'].forEach(type => "
                 "document.getElementById('surface').dispatchEvent(new PointerEvent(type, "
                 "{pointerType: 'touch', isPrimary: true, bubbles: true, clientX: 100, clientY: 100}))));")
        self.driver.scripts.append(early)
        try:
            self.start(PHONE.turned())
        finally:
            self.driver.scripts.remove(early)
        self.assertEqual(self.driver.err, [])
        left, top, width, height = self.driver.field
        self.driver.touch("touchStart", {0: (left + 10, top + height / 2)})
        self.paddle_at(top + height / 2)
        self.driver.touch("touchEnd")

    def test_the_end_control_ends_and_play_again_starts_a_new_game(self):
        for device in TOUCH_SCREENS:
            with self.subTest(device=device.name):
                self.start(device)
                left, top, width, height = self.evaluate((browser.BOX % "end"))
                self.tap(left + width / 2, top + height / 2)
                ending = self.driver.ended(5)
                self.assertIsNotNone(ending, "the end control did not end the game")
                self.assertEqual(ending.status, 0)
                self.assertIs(self.evaluate("document.getElementById('end').hidden"), True)
                again = self.evaluate((browser.BOX % "again"))
                self.assertGreaterEqual(min(again[2:]), 48, f"{again}: a control too small for a finger")
                self.tap(again[0] + again[2] / 2, again[1] + again[3] / 2)
                self.until(lambda: self.evaluate("typeof ralloPage == 'object' && ralloPage.shown && "
                                                 "document.getElementById('ended').hidden"), bool,
                           "a new game after Play again")
                first = self.state()["ballLeft"]
                self.until(lambda: self.state()["ballLeft"], lambda seen: seen != first, "the ball served anew")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    TEST_PAGE = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
