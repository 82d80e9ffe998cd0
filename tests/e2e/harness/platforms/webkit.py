# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""WebKitGTK's MiniBrowser on the X server (DISPLAY), driven through
WebKitWebDriver (Debian's webkit2gtk-driver) over W3C WebDriver, its HTTP
requests made with urllib. WebKitGTK has no headless mode: the window is a
real X window, whose pixels xlib.py reads. The driver listens on a free
port of 127.0.0.1, open to local users while it runs, as every WebDriver's
is. The session needs the MiniBrowser's path and --automation in
`webkitgtk:browserOptions` (without them it hangs). Both are ended by their
process ids on every way out. Shared by the webkit driver and the
benchmark.

Without a GPU, WebKitGTK's accelerated canvas drawing runs on Mesa's
software renderer, and its web process dies of SIGILL (an assertion, in a
worker or its compositor's thread) within seconds of steering: the features
given here turn that drawing off (CanvasUsesAcceleratedDrawing), as a
browser on such a machine has to."""
import glob
import json
import os
import socket
import time
import urllib.error
import urllib.request

from ..process import Process, die_with_parent

WEBKIT_DRIVER = "WebKitWebDriver"
MINIBROWSER = "/usr/lib/*/webkit2gtk-4.*/MiniBrowser"
FEATURES = ["--features=-CanvasUsesAcceleratedDrawing"]


class WebKitError(Exception):
    pass


def minibrowser():
    found = sorted(glob.glob(MINIBROWSER))
    return found[-1] if found else None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebKit:
    """One MiniBrowser window under WebKitWebDriver: `call` a W3C WebDriver
    command of the session."""

    def __init__(self, arguments=FEATURES, timeout=30):
        self.process = None
        self.session = None
        if not os.environ.get("DISPLAY"):
            raise WebKitError("no DISPLAY: WebKitGTK needs an X server (tests/e2e/with-x-server.sh)")
        binary = minibrowser()
        if not binary:
            raise WebKitError(f"no {MINIBROWSER}: install Debian's webkit2gtk-driver (scripts/install-deps test)")
        port = free_port()
        self.url = f"http://127.0.0.1:{port}"
        try:
            self.process = Process([WEBKIT_DRIVER, "--host=127.0.0.1", f"--port={port}"], setup=die_with_parent)
            deadline = time.monotonic() + timeout
            while True:
                try:
                    self._request("GET", "/status", timeout=2)
                    break
                except (OSError, WebKitError):
                    if self.process.status is not None or time.monotonic() > deadline:
                        raise WebKitError(f"{WEBKIT_DRIVER} did not answer: {self.tail()}") from None
                    time.sleep(0.05)
            options = {"binary": binary, "args": ["--automation", *arguments]}
            answer = self._request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": options}}}, timeout=timeout)
            self.session = answer["sessionId"]
            self.capabilities = answer["capabilities"]
        except BaseException:
            self.close()
            raise

    def tail(self):
        return (self.process.stdout() + self.process.stderr())[-2000:] if self.process else ""

    def _request(self, method, path, body=None, timeout=20):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            try:
                value = json.load(error)["value"]
                why = f"{value.get('error')}: {value.get('message')}"
            except (ValueError, KeyError, AttributeError):
                why = str(error)
            raise WebKitError(f"{method} {path}: {why}") from None

    def call(self, method, path, body=None, timeout=20):
        """A command of the session: ("POST", "/url", {...}) and so on."""
        try:
            return self._request(method, f"/session/{self.session}{path}", body, timeout)
        except OSError as error:
            raise WebKitError(f"{method} {path}: {error}; {WEBKIT_DRIVER}: {self.tail()}") from None

    def evaluate(self, expression, timeout=20):
        """The value of a JavaScript expression in the page (awaited if a
        promise)."""
        script = ("const done = arguments[arguments.length - 1];"
                  f"Promise.resolve().then(() => ({expression})).then(value => done({{value}}),"
                  " error => done({error: String(error)}));")
        answer = self.call("POST", "/execute/async", {"script": script, "args": []}, timeout)
        if "error" in answer:
            raise WebKitError(f"{expression}: {answer['error']}")
        return answer.get("value")

    def close(self):
        if self.session:
            try:
                self._request("DELETE", f"/session/{self.session}", timeout=10)
            except (OSError, WebKitError):
                pass  # ended below all the same
            self.session = None
        if self.process:
            self.process.kill(grace=5)
