#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser edition as a web host serves it and as it ships in one file,
in headless chromium: the folder, served from 127.0.0.1, is an installable
web app (its manifest read without an error, with icons of 192 and 512
pixels, the ball) whose service worker keeps it, so that a reload and a
launch from the home screen play with the network off and the server gone;
and its Content-Security-Policy, in force in both, meets no violation in a
whole game, by mouse and keys from the file, by touch from the host.

    site_test.py PAGE SITE_FOLDER     (with Debian's /usr/bin/python3)
"""
import io
import sys
import time
import unittest
import urllib.request

import browser_needs
from harness import driver
from harness.platforms import pageserver

browser = browser_needs.browser_driver()
Device = browser.Device
from PIL import Image as Picture  # noqa: E402, there once the driver is

PAGE = SITE = None
PHONE = Device("phone, turned", 844, 390, 3, mobile=True, touch=True)
# Counted on the page from its start: what its policy refused.
VIOLATIONS = """window.ralloViolations = [];
addEventListener('securitypolicyviolation', event =>
  ralloViolations.push(event.violatedDirective + ' ' + event.blockedURI), {capture: true});"""


class Site(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser.Browser({driver.GAME: PAGE, driver.ERROR_EXIT: None})
        cls.driver.scripts.append(VIOLATIONS)
        cls.logged = []  # (session, level, text) of every log entry of the game's page and its workers
        cls.workers = []  # the sessions of the page's workers, once attached
        passed = cls.driver.browser.on_event

        def watch(session, method, params):
            if method == "Target.attachedToTarget" and params["targetInfo"]["type"] == "worker":
                cls.workers.append(params["sessionId"])
            elif method == "Log.entryAdded":
                cls.logged.append((session, params["entry"]["level"], params["entry"]["text"]))
            passed(session, method, params)

        cls.driver.browser.on_event = watch

    @classmethod
    def tearDownClass(cls):
        cls.driver.close()

    def tearDown(self):
        self.driver.stop()
        self.driver.device = None

    def evaluate(self, expression):
        return self.driver.evaluate(expression)

    def menu_shown(self):
        return self.evaluate(browser.MENU_SHOWN)

    def until(self, look, what, seconds=5):
        deadline = time.monotonic() + seconds
        while not (seen := look()):
            if time.monotonic() > deadline:
                self.fail(f"{what}: not within {seconds} s")
            time.sleep(0.02)
        return seen

    def plays(self, what):
        """The page started and its field moves."""
        self.until(lambda: self.evaluate("typeof ralloPage == 'object' && ralloPage.shown"), f"{what}: no game")
        self.driver.field = tuple(self.evaluate(browser.FIELD))
        first = self.driver.screenshot().pixels
        self.until(lambda: self.driver.screenshot().pixels != first, f"{what}: the field stands still")

    def test_served_it_installs_and_plays_offline_once_opened(self):
        with pageserver.PageServer(folder=SITE, background=True) as server:
            self.driver.programs[driver.GAME] = server.url + "/"
            try:
                self.driver.start()
            finally:
                self.driver.programs[driver.GAME] = PAGE
            manifest = self.driver.call("Page.getAppManifest")
            self.assertEqual(manifest["errors"], [])
            self.assertEqual(self.driver.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
            parsed = manifest["manifest"]
            self.assertEqual((parsed["name"], parsed["display"], parsed["orientation"]),
                             ("Rallo", "kFullscreen", "LANDSCAPE"))
            self.assertIn("themeColor", parsed)
            icons = {icon["sizes"]: icon["url"] for icon in parsed["icons"]}
            self.assertEqual(sorted(icons), ["192x192", "512x512"])
            touch_icon = self.evaluate("document.querySelector('link[rel=apple-touch-icon]').href")
            for size, url in list(icons.items()) + [("192x192", touch_icon)]:
                with urllib.request.urlopen(url) as answer:
                    picture = Picture.open(io.BytesIO(answer.read())).convert("RGBA")
                side = int(size.split("x")[0])
                self.assertEqual(picture.size, (side, side), url)
                # The ball: opaque at its middle, clear at the corners.
                self.assertEqual(picture.getpixel((side // 2, side // 2))[3], 255, url)
                self.assertEqual(picture.getpixel((0, 0))[3], 0, url)
            self.until(lambda: self.evaluate("!!navigator.serviceWorker.controller"), "a service worker in charge")
            start_url = parsed["startUrl"]
        # The server is gone, and so is the network.
        self.driver.call("Network.enable")
        self.driver.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                         uploadThroughput=-1)
        self.driver.call("Page.reload")
        self.plays("reloaded offline")
        self.driver.call("Page.navigate", url=start_url)  # as a launch from the home screen opens it
        self.plays("launched offline")
        self.assertEqual(self.driver.err, [])

    def watch_workers(self):
        """The log of each worker attached since, while it runs: its entries
        so far, then each as it comes."""
        self.driver.browser.pump(0.1)
        for worker in self.workers:
            self.driver.browser.call("Log.enable", worker)
        self.workers.clear()

    def violations(self):
        """What the policy refused in the page and its workers so far, and
        every error they logged."""
        self.driver.browser.pump(0.1)
        logged = [f"{level}: {text}" for where, level, text in self.logged if level == "error"]
        return self.evaluate("ralloViolations") + logged + self.driver.err

    def test_its_policy_is_met_in_a_whole_game_by_mouse_from_the_file_and_by_touch_from_a_host(self):
        with pageserver.PageServer(folder=SITE, background=True) as server:
            for url, device in (("file page", None), (server.url + "/", PHONE)):
                with self.subTest(page=url):
                    self.driver.programs[driver.GAME] = PAGE if device is None else url
                    self.driver.device = device
                    self.logged.clear()
                    try:
                        self.driver.start()
                    finally:
                        self.driver.programs[driver.GAME] = PAGE
                    self.driver.call("Log.enable")
                    self.driver.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False,
                                     flatten=True)
                    self.watch_workers()
                    for game in range(2):
                        (self.play_by_touch if device else self.play_by_mouse)()
                        self.until(lambda: self.evaluate("window.ralloStatus === 0"), "the game's end")
                        if game == 0:
                            self.again()
                    self.assertEqual(self.violations(), [])
                    # The policy is in force: a script of another's is refused.
                    self.evaluate("document.body.append(Object.assign(document.createElement('script'), "
                                  "{textContent: 'window.ralloInjected = true'})), 1")
                    self.assertIsNone(self.evaluate("window.ralloInjected"))
                    self.assertTrue(self.evaluate("ralloViolations.length"), "nothing refused a script of another's")

    def again(self):
        left, top, width, height = self.evaluate(browser.BOX % "again")
        if self.driver.device:
            self.driver.touch("touchStart", {0: (left + width / 2, top + height / 2)})
            self.driver.touch("touchEnd")
        else:
            self.driver.move_pointer(left + width / 2, top + height / 2)
            self.driver.click("left")
        # The new page's notice, hidden; between the two pages the document has none.
        self.until(lambda: self.evaluate("document.getElementById('ended')?.hidden"), "a new game")
        self.plays("played again")
        self.watch_workers()

    def play_by_mouse(self):
        for y in (100, 400, 700):
            self.driver.move_pointer(300, y)
        self.driver.click("right")
        self.until(self.menu_shown, "the menu opened")
        for key in ("Down", "Down", "Return"):
            self.driver.press_key(key)
        self.until(lambda: not self.menu_shown(), "the menu closed")
        self.driver.click("right")
        self.until(self.menu_shown, "the menu opened again")
        left, top, width, height = self.evaluate(browser.BOX % "cheats")
        self.driver.move_pointer(left + width / 2, top + 8)
        self.driver.click("left")
        self.driver.move_pointer(200, 200)
        self.driver.switch_away()
        self.driver.switch_back()
        self.driver.press_key("Shift")

    def play_by_touch(self):
        left, top, width, height = self.driver.field
        self.driver.touch("touchStart", {0: (left + 10, top + 10)})
        self.driver.touch("touchMove", {0: (left + 10, top + height - 10)})
        self.driver.touch("touchStart", {0: (left + 10, top + height - 10), 1: (left + 100, top + 50)})
        self.driver.touch("touchEnd", {1: (left + 100, top + 50)})
        self.until(self.menu_shown, "the menu")
        self.driver.touch("touchEnd")
        item = self.evaluate("(box => [box.left + box.width / 2, box.top + box.height / 2])"
                             "(document.querySelector('#cheats .item').getBoundingClientRect())")
        self.driver.touch("touchStart", {0: tuple(item)})
        self.driver.touch("touchEnd")
        self.until(lambda: not self.menu_shown(), "the menu closed")
        end = self.evaluate(browser.BOX % "end")
        self.driver.touch("touchStart", {0: (end[0] + end[2] / 2, end[1] + end[3] / 2)})
        self.driver.touch("touchEnd")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    PAGE, SITE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
