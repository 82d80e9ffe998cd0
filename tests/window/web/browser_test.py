#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What only the browser edition has to prove, on the test page in headless
chromium (the harness's browser driver plays the rest): 64 steps a second
while the page is visible, visible but unfocused, and hidden in a background
tab, counted as the game timers take their ticks in the worker; 32 after two
"Slow Ball Down"; the game going on with the page's main thread blocked, and
the pointer's moves made meanwhile reaching the window in order; the first
rally served in a tab that never had the focus; the error report and the
end, after which nothing runs, and a fault of the program, which stops the
page with what it was; the Cheats menu's items and separators; the
paddle at the pointer's fractional y; every drawn pixel one of the look's
colours at device pixel ratios 1, 1.5 and 2, drawn in the worker and by the
page.

    browser_test.py PAGE TEST_PAGE     (with Debian's /usr/bin/python3)
"""
import json
import os
import struct
import sys
import time
import unittest

import browser_needs
from harness import driver, looks
from harness.platforms import chromium, pageserver

browser = browser_needs.browser_driver()

PAGE = TEST_PAGE = None
RATE_SECONDS = 4
# Whether a right click on the field opens no browser menu: the page
# cancels its contextmenu event.
NO_BROWSER_MENU = ("!document.getElementById('field').dispatchEvent(new MouseEvent('contextmenu', "
                   "{bubbles: true, cancelable: true}))")


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


class BrowserEdition(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.Browser({driver.GAME: TEST_PAGE, driver.ERROR_EXIT: TEST_PAGE})

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    def tearDown(self):
        self.driver.stop()

    def evaluate(self, expression, session=None):
        return chromium.evaluate(self.driver.browser, session or self.driver.session, expression)

    def ask(self, name, session=None, game="window", timeout=5000):
        """The worker's answer (TestWorkerHooks.js), or None where none came."""
        return self.evaluate(f"{game}.ralloTest.ask({json.dumps(name)}, [], {timeout})", session)

    def wait_started(self, session=None, game="window"):
        deadline = time.monotonic() + 10
        # Until the navigation is done the old document answers, which may
        # have no frame.
        while not self.evaluate(f"!!({game}?.ralloTest && {game}.ralloPage.shown)", session):
            self.assertLess(time.monotonic(), deadline, "the page did not start")
            time.sleep(0.05)

    def wait_menu_shown(self):
        """The page shows the menu once the worker's word comes, a moment
        after the right click."""
        deadline = time.monotonic() + 3
        while not self.evaluate(browser.MENU_SHOWN):
            self.assertLess(time.monotonic(), deadline, "the menu did not open")
            time.sleep(0.01)

    def rates(self, session=None, game="window", seconds=RATE_SECONDS):
        """Each game timer's ticks a second over `seconds`, as the worker's
        clock counts them; None once the worker has ended."""
        start = self.ask("figures", session, game)
        time.sleep(seconds)
        end = self.ask("figures", session, game, timeout=500)
        if start is None or end is None:
            return None
        elapsed = (end["now"] - start["now"]) / 1000
        return tuple((after - before) / elapsed for before, after in zip(start["ticks"], end["ticks"]))

    def assertRate(self, rate, expected, what):
        self.assertLessEqual(abs(rate - expected), 0.5, f"{what}: {rate:.2f} steps a second, not {expected} +- 0.5")

    def test_64_steps_a_second_visible_and_hidden_in_a_background_tab(self):
        self.driver.start()
        self.assertEqual(self.evaluate("[document.visibilityState, document.hasFocus()]"), ["visible", True])
        for rate, timer in zip(self.rates(), ("ball", "paddle")):
            self.assertRate(rate, 64, f"visible, the {timer} timer")
        one_ball = looks.count(self.driver.screenshot(), looks.WHITE)
        self.driver.other, _ = self.driver.browser.new_page()
        self.driver.browser.call("Target.activateTarget", targetId=self.driver.other)
        self.assertEqual(self.evaluate("[document.visibilityState, document.hasFocus()]"), ["hidden", False])
        for rate, timer in zip(self.rates(), ("ball", "paddle")):
            self.assertRate(rate, 64, f"hidden, the {timer} timer")
        # Shown again, it shows the game as it is: one ball, no other left
        # where the ball was when the page was hidden. The ball may pass
        # under the label or a paddle, or the first frame come late: a
        # second ball stays, those do not.
        self.driver.browser.call("Target.activateTarget", targetId=self.driver.target)
        deadline = time.monotonic() + 3
        while (shown := looks.count(self.driver.screenshot(), looks.WHITE)) != one_ball:
            self.assertLess(time.monotonic(), deadline, f"not one ball in view: {shown} white pixels, not {one_ball}")
            time.sleep(0.05)

    def test_64_steps_a_second_visible_but_unfocused(self):
        with pageserver.framed(TEST_PAGE) as served:
            target, session = self.driver.browser.new_page()
            self.driver.target = target  # closed with the test
            self.driver.browser.call("Target.activateTarget", targetId=target)
            self.driver.browser.call("Page.enable", session)
            self.driver.browser.call("Page.navigate", session, url=served.url + "/frame.html")
            game = "document.getElementById('game')?.contentWindow"
            self.wait_started(session, game)
            self.evaluate(f"{game}.focus(); document.getElementById('other').focus(); 1", session)
            self.assertEqual(self.evaluate(f"[{game}.document.visibilityState, {game}.document.hasFocus()]", session),
                             ["visible", False])
            for rate, timer in zip(self.rates(session, game), ("ball", "paddle")):
                self.assertRate(rate, 64, f"visible but unfocused, the {timer} timer")

    def test_32_steps_a_second_after_two_slow_ball_down(self):
        self.driver.start()
        for _ in range(2):
            self.driver.move_pointer(500, 500)
            self.driver.click("right")
            for _ in range(4):
                self.driver.press_key("Down")
            # The next right click comes at once, before the page has heard
            # that the menu closed: it is the window's all the same.
            self.driver.press_key("Return")
        self.assertEqual(self.ask("state")["interval"], 21)
        ball, paddle = self.rates()
        self.assertRate(ball, 32, "after two Slow Ball Down, the ball timer")
        self.assertRate(paddle, 64, "after two Slow Ball Down, the paddle timer")

    def test_the_first_rally_starts_in_a_tab_that_never_had_the_focus(self):
        front, _ = self.driver.browser.new_page()
        self.driver.other = front
        self.driver.browser.call("Target.activateTarget", targetId=front)
        target, session = self.driver.browser.new_page(background=True)
        self.driver.target = target
        self.driver.browser.call("Page.navigate", session, url="file://" + os.path.abspath(TEST_PAGE))
        self.wait_started(session)
        self.assertFalse(self.evaluate("document.hasFocus()", session))
        first = self.ask("state", session)["ballLeft"]
        time.sleep(0.3)
        self.assertNotEqual(self.ask("state", session)["ballLeft"], first, "the ball was not served")

    def test_the_error_report_ends_the_game_and_nothing_runs_after(self):
        for error, text in (("score", "Run-time error: Overflow: Score cannot be raised past 32767"),
                            ("period", "Run-time error: Overflow: Timer1.Interval cannot be lengthened past")):
            with self.subTest(error=error):
                self.driver.start(driver.ERROR_EXIT, [error])
                ending = self.driver.ended(10)
                self.assertIsNotNone(ending, "the page did not end")
                self.assertEqual(ending.status, 1)
                self.assertEqual(ending.dialogs, ["Rallo"])
                report = self.evaluate("document.querySelector('dialog[open] .text').textContent")
                self.assertTrue(report.startswith(text), report)
                self.assertIn("rallo: " + text, ending.stderr)
                self.assertIs(self.evaluate("document.getElementById('ended').hidden"), False)
                self.assertIsNone(self.rates(seconds=0.5), "the worker runs on")

    def test_a_fault_of_the_program_stops_the_page_and_says_what_it_was(self):
        self.driver.start()
        self.wait_started()
        self.ask("fault", timeout=100)
        deadline = time.monotonic() + 10
        while self.evaluate("document.getElementById('ended').hidden"):
            self.assertLess(time.monotonic(), deadline, "the page did not stop")
            time.sleep(0.05)
        heading, reason = self.evaluate("[...document.querySelectorAll('#ended h1, #ended p')].map(e => e.textContent)")
        self.assertEqual(heading, "Rallo stopped")
        self.assertTrue(reason.startswith("rallo: internal error: a fault the tests asked for\n"), reason)
        self.assertIsNone(self.evaluate("window.ralloStatus === undefined ? null : window.ralloStatus"),
                          "a crash left an exit status")
        self.assertIsNone(self.rates(seconds=0.5), "the worker runs on")
        self.assertTrue(self.evaluate(NO_BROWSER_MENU), "a right click on the stopped field opens the browser's menu")

    def test_a_key_ends_the_game_the_page_says_so_and_play_again_plays_again(self):
        self.driver.start()
        self.driver.press_key("Shift")
        self.assertEqual(self.driver.ended(5).status, 0)
        self.assertEqual(self.evaluate("document.getElementById('ended').textContent.trim().split(/\\s+/)"),
                         ["Game", "over", "Play", "again"])
        self.assertIsNone(self.rates(seconds=0.5), "the worker runs on")
        self.assertTrue(self.evaluate(NO_BROWSER_MENU), "a right click on the field after the end opens the browser's menu")
        left, top, width, height = self.evaluate("(box => [box.left, box.top, box.width, box.height])"
                                                 "(document.getElementById('again').getBoundingClientRect())")
        self.driver.move_pointer(left + width / 2, top + height / 2)
        self.driver.click("left")
        deadline = time.monotonic() + 10
        # The new page's notice, hidden; between the two pages the document has none.
        while not self.evaluate("document.getElementById('ended')?.hidden"):
            self.assertLess(time.monotonic(), deadline, "Play again did not reload the page")
            time.sleep(0.05)
        self.wait_started()
        self.assertGreater(self.rates(seconds=0.5)[0], 0)

    def test_the_cheats_menu_has_the_desktops_items_and_separators(self):
        self.driver.start()
        self.driver.move_pointer(300, 200)
        self.driver.click("right")
        self.wait_menu_shown()
        entries = self.evaluate("[...document.getElementById('cheats').children].map(entry => "
                                "[entry.getAttribute('role'), entry.textContent])")
        self.assertEqual(entries, [["menuitem", "Make Paddle Bigger"], ["separator", ""],
                                   ["menuitem", "Stop Computer Paddle"], ["menuitem", "Get Rid of Computer"],
                                   ["separator", ""], ["menuitem", "Slow Ball Down"]])
        place = self.evaluate("(() => { const box = document.getElementById('cheats').getBoundingClientRect();"
                              " return [box.left, box.top]; })()")
        self.assertEqual(place, [300, 200])
        # The browser's own context menu stays away.
        self.assertIs(self.evaluate("!document.dispatchEvent(new MouseEvent('contextmenu', {cancelable: true}))"),
                      True)
        # While the menu is open the paddle does not follow the pointer, and
        # keys other than the menu's do nothing.
        top = self.ask("state")["paddleTop"]
        self.driver.move_pointer(300, 600)
        self.driver.press_key("Shift")
        self.assertEqual(self.ask("state")["paddleTop"], top)
        self.assertIsNone(self.driver.ended(0.2))

    def test_a_key_at_once_after_the_right_click_works_the_menu(self):
        self.driver.start()
        self.driver.move_pointer(300, 200)
        press = {"type": "mousePressed", "x": 300, "y": 200, "button": "right", "buttons": 2, "clickCount": 1}
        shift = {"type": "rawKeyDown", "key": "Shift", "code": "ShiftLeft", "windowsVirtualKeyCode": 16}
        self.driver.browser.call_all([("Input.dispatchMouseEvent", press), ("Input.dispatchKeyEvent", shift)],
                                     self.driver.session)
        self.assertIsNone(self.driver.ended(0.3), "the key ended the game with the menu opening")

    def test_a_right_click_at_once_after_the_menu_closes_opens_it_again(self):
        # The page busy while the menu closes and the next right click comes,
        # so that the click reaches the page before the worker's word that
        # the menu has closed: the click is the window's, and the keys after
        # it work the new menu rather than end the game.
        self.driver.start()
        self.driver.move_pointer(500, 500)
        self.driver.click("right")
        self.wait_menu_shown()
        self.evaluate("ralloTest.block(200)")
        time.sleep(0.02)  # the block under way

        def key(name):
            key, code, virtual, text, _ = browser.KEYS[name]
            return [("Input.dispatchKeyEvent", {"type": "keyDown", "key": key, "code": code,
                                                "windowsVirtualKeyCode": virtual, "text": text}),
                    ("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                                "windowsVirtualKeyCode": virtual})]

        def mouse(kind, buttons):
            return ("Input.dispatchMouseEvent", {"type": kind, "x": 500, "y": 500, "button": "right",
                                                 "buttons": buttons, "clickCount": 1})

        self.driver.browser.call_all(key("Escape") + [mouse("mousePressed", 2), mouse("mouseReleased", 0)] +
                                     key("Down") * 4 + key("Return"), self.driver.session)
        self.assertIsNone(self.driver.ended(0.3), "a key meant for the menu ended the game")
        self.assertEqual(self.ask("state")["interval"], 11, "Slow Ball Down was not chosen from the new menu")

    def test_the_layout_changing_under_a_resting_pointer_leaves_the_highlight(self):
        # Chromium sends boundary events, late, where the page's layout
        # changes under a pointer at rest: a pointerleave of the menu's
        # backdrop hidden there, a pointerenter of the field it uncovers.
        # They are no move, and the highlight the keys made stays.
        for kind, element in (("pointerleave", "cheats-backdrop"), ("pointermove", "cheats-backdrop"),
                              ("pointerenter", "field")):
            with self.subTest(kind=kind, element=element):
                self.driver.start()
                self.driver.move_pointer(500, 500)
                self.driver.click("right")
                for _ in range(4):
                    self.driver.press_key("Down")
                self.evaluate(f"document.getElementById('{element}').dispatchEvent(new PointerEvent("
                              f"'{kind}', {{clientX: 500, clientY: 500, pointerType: 'mouse', isPrimary: true}})); 1")
                self.driver.press_key("Return")
                self.assertEqual(self.ask("state")["interval"], 11, "Slow Ball Down was not chosen")
                self.driver.stop()

    def test_the_paddle_hangs_from_the_pointers_fractional_y(self):
        self.driver.start()
        for y in (100.5, 333.25, 0.75):
            self.driver.move_pointer(200, y)
            expected = f32(y * f32(135.50072) / 741)
            self.assertEqual(f32(self.ask("state")["paddleTop"]), expected, f"pointer at y {y}")

    def test_the_game_goes_on_with_the_page_blocked_and_gets_its_moves_in_order(self):
        self.driver.start()
        self.driver.move_pointer(200, 50)
        self.ask("reset")
        self.evaluate("ralloTest.block(200)")
        time.sleep(0.02)  # the block under way
        ys = [100, 150.5, 200, 250.25, 300]
        self.driver.browser.call_all([("Input.dispatchMouseEvent", {
            "type": "mouseMoved", "x": 200, "y": y, "button": "none", "buttons": 0}) for y in ys], self.driver.session)
        blocked = self.evaluate("ralloTest.blocked")
        self.assertIsNotNone(blocked, "the page was not blocked")
        figures = self.ask("figures")
        # A game paced from the page's main thread would take no tick while
        # it is busy; the worker takes its 12 or 13, or a few fewer where
        # the busy page and the browser leave it short of a core (the rate
        # itself is the rate tests').
        during = [at for at in figures["tickTimes"] if blocked[0] <= at <= blocked[1]]
        self.assertGreaterEqual(len(during), 6, f"{len(during)} ticks in the {blocked[1] - blocked[0]:.0f} ms "
                                                "the page was blocked")
        self.assertEqual(figures["moves"], ys)

    def test_every_pixel_is_a_colour_of_the_look_at_each_device_pixel_ratio(self):
        for drawing, ratio in ((drawing, ratio) for drawing in ("worker", "page") for ratio in (1, 1.5, 2)):
            with self.subTest(drawing=drawing, ratio=ratio):
                self.driver.options.update(scale=ratio, drawing=drawing)
                self.driver.programs[driver.GAME] = PAGE  # the page as it ships
                try:
                    self.driver.start()
                    self.assertEqual(self.evaluate("'transferControlToOffscreen' in HTMLCanvasElement.prototype"),
                                     drawing == "worker")
                    image = self.driver.screenshot()
                finally:
                    for option in ("scale", "drawing"):
                        self.driver.options.pop(option)
                    self.driver.programs[driver.GAME] = TEST_PAGE
                # The design size where it is whole device pixels; at 1.5 its
                # 741 rows would be 1111.5, so the field keeps 740.
                self.assertEqual((image.width, image.height), (1016 * ratio, (740 if ratio == 1.5 else 741) * ratio))
                label = tuple(round(side * ratio) for side in looks.LABEL)
                stray = looks.stray_colours(image, label)
                self.assertEqual(stray, set(), f"blended colours at ratio {ratio}: {sorted(map(hex, stray))[:8]}")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    PAGE, TEST_PAGE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
