# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Debian's chromium, headless, in a fresh profile, driven over the DevTools
protocol through a pair of pipes (--remote-debugging-pipe: chromium reads
commands from its fd 3 and writes answers and events to its fd 4, each
message JSON ended by a NUL byte). No DevTools port is opened: a port on
127.0.0.1 would let any local user drive a browser that runs as root
without its sandbox. Shared by the browser driver and the benchmark.

It never lets chromium fetch anything: no background networking, no
component updates, no sync; the profile and chromium's XDG folders are made
here and removed with it. The browser is ended by its process id on every
way out."""
import ctypes
import fcntl
import json
import os
import select
import shutil
import signal
import tempfile
import time

from ..process import Process

CHROMIUM = "/usr/lib/chromium/chromium"  # the program itself, not Debian's launcher script
FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--disable-default-apps", "--mute-audio",
         "--remote-debugging-pipe"]
COMMANDS_FD, REPLIES_FD = 3, 4  # chromium's ends of the two pipes


class ChromiumError(Exception):
    pass


def child_setup(commands, replies):
    """In the child before chromium starts: puts the pipes' ends where
    chromium looks for them (through fds above both, so that neither move
    overwrites the other), and has chromium killed when the process that
    started it dies, also by a signal that leaves no time to clean up (a
    test's timeout)."""
    high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (commands, replies)]
    for fd, target in zip(high, (COMMANDS_FD, REPLIES_FD)):
        os.dup2(fd, target)
        os.close(fd)
    for fd in {commands, replies} - {COMMANDS_FD, REPLIES_FD}:
        os.close(fd)
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Chromium:
    """One headless chromium. `call` sends a DevTools command (to the browser,
    or to a page's session) and returns its result; the events that arrive
    meanwhile go to `on_event(session, method, params)`."""

    def __init__(self, on_event=None, flags=(), timeout=20):
        self.on_event = on_event or (lambda session, method, params: None)
        self.folder = tempfile.mkdtemp(prefix="rallo-chromium-")
        self.process = None
        self.commands = self.replies = None
        self.received = b""
        self.next_id = 0
        try:
            self._launch(list(flags), timeout)
        except BaseException:
            self.close()
            raise

    def _launch(self, extra_flags, timeout):
        if not os.access(CHROMIUM, os.X_OK):
            raise ChromiumError(f"no {CHROMIUM}: install Debian's chromium (scripts/install-deps web)")
        environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                           XDG_CACHE_HOME=os.path.join(self.folder, "cache"))
        environment.pop("DISPLAY", None)
        profile = os.path.join(self.folder, "profile")
        flags = FLAGS + extra_flags + [f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium's sandbox refuses to run as root
        commands, self.commands = os.pipe()
        self.replies, replies = os.pipe()
        try:
            # pass_fds keeps the child's ends open through the exec; fds 3 and
            # 4 are open here (the pipes took the lowest free fds), so that
            # subprocess's own pipes are elsewhere and survive the moves.
            self.process = Process([CHROMIUM, *flags, "about:blank"], environment,
                                   pass_fds=(commands, replies, COMMANDS_FD, REPLIES_FD),
                                   setup=lambda: child_setup(commands, replies))
        finally:
            # Only chromium holds its ends: its exit is then an end of file here.
            os.close(commands)
            os.close(replies)
        self.call("Browser.getVersion", timeout=timeout)

    def tail(self):
        """The end of what chromium logged."""
        return (self.process.stdout() + self.process.stderr())[-2000:]

    def call(self, method, session=None, timeout=20, **params):
        return self.call_all([(method, params)], session, timeout)[0]

    def call_all(self, calls, session=None, timeout=20):
        """Sends the commands, (method, params) each, all before reading any
        answer (as input comes while the page is busy), and returns their
        results in order."""
        first = self.next_id + 1
        for method, params in calls:
            self.next_id += 1
            message = {"id": self.next_id, "method": method, "params": params}
            if session:
                message["sessionId"] = session
            self.send(json.dumps(message).encode() + b"\0", method)
        results = {}
        deadline = time.monotonic() + timeout
        while len(results) < len(calls):
            reply = self.receive(deadline)
            if reply is None:
                raise ChromiumError(f"{calls[len(results)][0]}: no answer within {timeout} s")
            if first <= reply.get("id", 0) <= self.next_id:
                if "error" in reply:
                    raise ChromiumError(f"{calls[reply['id'] - first][0]}: {reply['error'].get('message')}")
                results[reply["id"]] = reply.get("result", {})
        return [results[key] for key in sorted(results)]

    def pump(self, seconds=0.0):
        """Takes the events that arrive within `seconds`."""
        deadline = time.monotonic() + seconds
        while self.receive(deadline) is not None and time.monotonic() < deadline:
            pass

    def send(self, data, method):
        view = memoryview(data)
        while view:
            try:
                view = view[os.write(self.commands, view):]
            except BrokenPipeError:
                raise ChromiumError(f"{method}: {self.gone()}") from None

    def receive(self, deadline):
        """The next message that arrives by the deadline (an event handed on
        as it comes), or None."""
        while b"\0" not in self.received:
            ready, _, _ = select.select([self.replies], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                return None
            chunk = os.read(self.replies, 1 << 20)
            if not chunk:
                raise ChromiumError(self.gone())
            self.received += chunk
        message, self.received = self.received.split(b"\0", 1)
        reply = json.loads(message)
        if "method" in reply:
            self.on_event(reply.get("sessionId"), reply["method"], reply.get("params", {}))
        return reply

    def gone(self):
        """Why chromium stopped answering: it closed its end of the pipe."""
        if not self.process.wait(5):
            return f"chromium closed its DevTools pipe: {self.tail()}"
        return f"chromium exited with status {self.process.status}: {self.tail()}"

    def new_page(self, url="about:blank", window=False, background=False):
        """Opens a tab (or a window of its own; in the background, behind the
        tab in front) and returns (target, session)."""
        target = self.call("Target.createTarget", url=url, newWindow=window, background=background)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        return target, session

    def close(self):
        """Ends the browser (asked first) and every process it started, and
        removes its folder."""
        for fd in (self.commands, self.replies):
            if fd is not None:
                os.close(fd)
        self.commands = self.replies = None
        if self.process:
            self.process.kill(grace=5)
        shutil.rmtree(self.folder, ignore_errors=True)


def evaluate(browser, session, expression, timeout=20):
    """The value of a JavaScript expression in the page (awaited if a promise)."""
    result = browser.call("Runtime.evaluate", session, timeout=timeout, expression=expression,
                          returnByValue=True, awaitPromise=True)
    if "exceptionDetails" in result:
        raise ChromiumError(f"{expression}: {result['exceptionDetails'].get('exception', {}).get('description')}")
    return result["result"].get("value")
