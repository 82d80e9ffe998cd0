# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Debian's Firefox ESR, headless or on the X server of DISPLAY, in a fresh
profile, driven over WebDriver BiDi, which Firefox speaks itself: started
with --remote-debugging-port 0 it picks a free port on 127.0.0.1 and says
which on its standard error, and the session is a WebSocket there
(websocket.py). Firefox offers no pipe for it, so the port is open to local
users while the browser runs, as every WebDriver's is; the profile's prefs
keep it off the network (DNS included: network.dns.native-is-localhost) and
out of every service of its own. The profile is made here and removed with
the browser, which is ended by its process id on every way out. Shared by the
gecko driver and the benchmark."""
import json
import os
import re
import shutil
import tempfile
import time

from ..process import Process, die_with_parent
from .websocket import WebSocket

FIREFOX = "firefox-esr"
PREFS = {
    "network.dns.native-is-localhost": True, "network.proxy.type": 0, "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False, "network.predictor.enabled": False,
    "network.prefetch-next": False, "network.http.speculative-parallel-limit": 0,
    "app.update.enabled": False, "app.update.auto": False, "app.normandy.enabled": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "browser.safebrowsing.update.enabled": False,
    "browser.search.update": False, "browser.shell.checkDefaultBrowser": False, "browser.startup.page": 0,
    "browser.startup.homepage": "about:blank", "browser.newtabpage.enabled": False,
    "browser.aboutwelcome.enabled": False, "browser.discovery.enabled": False, "browser.ping-centre.telemetry": False,
    "datareporting.healthreport.uploadEnabled": False, "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.enabled": False, "toolkit.telemetry.unified": False, "toolkit.telemetry.server": "",
    "extensions.update.enabled": False, "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False, "services.settings.server": "http://127.0.0.1:9/",
    "media.gmp-manager.url": "", "media.gmp-gmpopenh264.enabled": False, "identity.fxaccounts.enabled": False,
    "dom.push.enabled": False, "geo.enabled": False, "browser.region.update.enabled": False,
}
LISTENING = re.compile(r"WebDriver BiDi listening on (ws://\S+)")


class FirefoxError(Exception):
    pass


class Firefox:
    """One Firefox (headless unless told). `call` sends a BiDi command and returns its
    result; the events that arrive meanwhile go to `on_event(method, params)`."""

    def __init__(self, on_event=None, timeout=30, headless=True):
        self.headless = headless
        self.on_event = on_event or (lambda method, params: None)
        self.folder = tempfile.mkdtemp(prefix="rallo-firefox-")
        self.process = self.socket = None
        self.next_id = 0
        try:
            self._launch(timeout)
        except BaseException:
            self.close()
            raise

    def _launch(self, timeout):
        program = shutil.which(FIREFOX)
        if not program:
            raise FirefoxError(f"no {FIREFOX}: install Debian's firefox-esr (scripts/install-deps test)")
        profile = os.path.join(self.folder, "profile")
        os.mkdir(profile)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in PREFS.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        environment = dict(os.environ, HOME=self.folder, MOZ_CRASHREPORTER_DISABLE="1")
        if self.headless:
            environment.pop("DISPLAY", None)
        self.process = Process([program, *["--headless"] * self.headless, "--no-remote", "--profile", profile,
                                "--remote-debugging-port", "0", "about:blank"], environment,
                               setup=die_with_parent)
        deadline = time.monotonic() + timeout
        while not (found := LISTENING.search(self.process.stderr())):
            if self.process.status is not None or time.monotonic() > deadline:
                raise FirefoxError(f"{FIREFOX} offered no WebDriver BiDi session: {self.tail()}")
            time.sleep(0.05)
        self.socket = WebSocket(found.group(1).rstrip("/") + "/session")
        self.capabilities = self.call("session.new", capabilities={})["capabilities"]

    def tail(self):
        """The end of what Firefox logged."""
        return (self.process.stdout() + self.process.stderr())[-2000:]

    def call(self, method, timeout=20, **params):
        self.next_id += 1
        sent = self.next_id
        self.socket.send(json.dumps({"id": sent, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            message = self.receive(deadline)
            if message is None:
                raise FirefoxError(f"{method}: no answer within {timeout} s")
            if message.get("id") == sent:
                if message.get("type") == "error":
                    raise FirefoxError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})

    def receive(self, deadline):
        """The next message that arrives by the deadline (an event handed on
        as it comes), or None."""
        try:
            text = self.socket.receive(deadline)
        except OSError as error:
            raise FirefoxError(f"{FIREFOX} went away ({error}): {self.tail()}") from None
        if text is None:
            return None
        message = json.loads(text)
        if message.get("type") == "event":
            self.on_event(message["method"], message.get("params", {}))
        return message

    def pump(self, seconds=0.0):
        """Takes the events that arrive within `seconds`."""
        deadline = time.monotonic() + seconds
        while self.receive(deadline) is not None and time.monotonic() < deadline:
            pass

    def evaluate(self, context, expression, timeout=20):
        """The value of a JavaScript expression in the page (awaited if a
        promise), through JSON: what JSON cannot hold comes back as null."""
        wrapped = f"(async () => JSON.stringify(await ({expression})))()"
        result = self.call("script.evaluate", timeout=timeout, expression=wrapped, target={"context": context},
                           awaitPromise=True, resultOwnership="none")
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise FirefoxError(f"{expression}: {details.get('text')}")
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def close(self):
        """Ends the browser (asked first) and removes its profile."""
        if self.socket:
            try:
                self.call("browser.close", timeout=5)
            except Exception:
                pass  # ended below all the same
            self.socket.close()
            self.socket = None
        if self.process:
            self.process.kill(grace=5)
        shutil.rmtree(self.folder, ignore_errors=True)
