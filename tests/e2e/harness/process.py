# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""A program the harness starts, in a session of its own so that ending it
ends whatever it started too."""
import ctypes
import os
import signal
import subprocess
import threading
import time


def die_with_parent():
    """In a child before its program starts: has it killed when the process
    that started it dies, also by a signal that leaves no time to clean up
    (a test's timeout)."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Process:
    """A started program, its output gathered and its end timed as it comes.
    Its standard error is read line by line as it runs: a line that `takes`
    (given the line's text) returns true for is kept from what the program
    is said to have written, as a log the platform adds is."""

    def __init__(self, command, environment=None, takes=None, pass_fds=(), setup=None):
        self.takes = takes or (lambda line: False)
        self.out, self.err = [], []
        self.lock = threading.Lock()
        self.ended_at = None
        self.popen = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, start_new_session=True, pass_fds=pass_fds,
                                      preexec_fn=setup)
        self.pid = self.popen.pid
        self.readers = [threading.Thread(target=target, daemon=True) for target in (self._out, self._err)]
        self.waiter = threading.Thread(target=self._wait, daemon=True)
        for thread in (*self.readers, self.waiter):
            thread.start()

    def _out(self):
        self.out.append(self.popen.stdout.read())

    def _err(self):
        for line in self.popen.stderr:
            if not self.takes(line.decode("utf-8", "replace")):
                with self.lock:
                    self.err.append(line)

    def _wait(self):
        self.popen.wait()
        self.ended_at = time.monotonic()

    @property
    def status(self):
        """The exit status, None while it runs."""
        return self.popen.returncode

    def wait(self, seconds):
        """Whether the program has ended within `seconds` (and its output is
        all read)."""
        self.waiter.join(seconds)
        if self.waiter.is_alive():
            return False
        for reader in self.readers:
            reader.join(5)
        return True

    def stdout(self):
        return self._text(self.out)

    def stderr(self):
        with self.lock:
            return self._text(self.err)

    @staticmethod
    def _text(chunks):
        # Windows programs end their lines with CR LF.
        return b"".join(chunks).decode("utf-8", "replace").replace("\r\n", "\n")

    def kill(self, grace=0.0):
        """Ends the program and whatever it left running in its session: at
        once, or given a grace, asked to end first (SIGTERM) and given that
        long before it is killed."""
        if grace and self._signal(signal.SIGTERM):
            self.waiter.join(grace)
        self._signal(signal.SIGKILL)
        self.wait(10)

    def _signal(self, number):
        try:
            os.killpg(self.pid, number)
            return True
        except ProcessLookupError:
            return False
