# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""A fresh X server, Xvfb, with or without a window manager (openbox), in a
runtime folder of its own; ended, and its folder removed, on close.

Run as a program it runs a command as its client and exits with the
command's status, or 77 where a program it needs is not installed
(RALLO_SCREEN sets the screen, 1280x1024x24 unless set; RALLO_PANEL, as
"bottom:40", a panel along that edge that reserves as many rows, with
openbox):

    python3 -m harness.platforms.xserver none|openbox COMMAND [ARG...]
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from ..process import Process

WINDOW_MANAGERS = ("none", "openbox")
START_SECONDS = 20


class XServer:
    """`environment` is what a client needs: DISPLAY, XDG_RUNTIME_DIR, and
    RALLO_WINDOW_MANAGER naming the window manager for the drivers."""

    def __init__(self, window_manager="none", screen="1280x1024x24", panel=None):
        if window_manager not in WINDOW_MANAGERS:
            raise ValueError(f"no window manager {window_manager!r}; the choices: {', '.join(WINDOW_MANAGERS)}")
        self.runtime = tempfile.mkdtemp(prefix="rallo-x-")
        self.processes = []
        self.panel = None
        try:
            display = self._start_xvfb(screen)
            self.environment = dict(os.environ, DISPLAY=f":{display}", XDG_RUNTIME_DIR=self.runtime,
                                    RALLO_WINDOW_MANAGER=window_manager)
            if window_manager == "openbox":
                self._start_openbox()
            if panel:
                self._start_panel(*panel.split(":"))
        except BaseException:
            self.close()
            raise

    def _start_xvfb(self, screen):
        """Starts Xvfb on a display number of its own choosing, which it
        writes to a pipe once it takes clients."""
        reading, writing = os.pipe()
        try:
            xvfb = Process(["Xvfb", "-displayfd", str(writing), "-screen", "0", screen, "-noreset", "-nolisten", "tcp"],
                           pass_fds=(writing,))
            self.processes.append(xvfb)
            os.close(writing)
            writing = None
            answer = b""
            deadline = time.monotonic() + START_SECONDS
            while not answer.endswith(b"\n"):
                ready, _, _ = select.select([reading], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(reading, 64) if ready else b""
                if not chunk:
                    xvfb.wait(1)
                    said = xvfb.stderr().strip().splitlines()[-4:] or ["no display number"]  # the end says why
                    raise RuntimeError("Xvfb did not start: " + "\n".join(said))
                answer += chunk
            return int(answer)
        finally:
            os.close(reading)
            if writing is not None:
                os.close(writing)

    def _start_openbox(self):
        self.processes.append(Process(["openbox", "--sm-disable"], self.environment))
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.environment,
                                   capture_output=True, text=True)
            if "window id" in found.stdout:
                return
            time.sleep(0.1)
        raise RuntimeError("openbox did not start within 10 s")

    def _start_panel(self, edge, thickness):
        """The panel, once the window manager has taken its strip off the
        work area."""
        from .xlib import Display  # the panel's connection, held until close
        if edge not in ("top", "bottom"):
            raise ValueError(f"a panel goes at the top or the bottom, not {edge!r}")
        self.panel = Display(self.environment["DISPLAY"])
        self.panel.panel(edge, int(thickness))
        deadline = time.monotonic() + 10
        while self.panel.work_area()[3] != self.panel.size()[1] - int(thickness):
            if time.monotonic() > deadline:
                raise RuntimeError(f"the window manager did not reserve the panel's {thickness} rows")
            time.sleep(0.05)

    def close(self):
        if self.panel:
            self.panel.close()
            self.panel = None
        for process in reversed(self.processes):
            process.kill(grace=5)  # asked first: Xvfb then removes its lock and socket
        self.processes = []
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in WINDOW_MANAGERS:
        sys.exit(f"usage: {__doc__.strip().splitlines()[-1].strip()}")
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    try:
        server = XServer(sys.argv[1], os.environ.get("RALLO_SCREEN", "1280x1024x24"), os.environ.get("RALLO_PANEL"))
    except FileNotFoundError as error:
        print(f"xserver: no {error.filename}: install it (scripts/install-deps test)", file=sys.stderr)
        return 77
    except (OSError, RuntimeError) as error:
        sys.exit(f"xserver: {error}")
    try:
        status = subprocess.run(sys.argv[2:], env=server.environment).returncode
    except OSError as error:
        print(f"xserver: cannot run {sys.argv[2]}: {error.strerror}", file=sys.stderr)
        status = 127
    finally:
        server.close()
    return status if status >= 0 else 128 - status  # killed by a signal: as a shell says it


if __name__ == "__main__":
    sys.exit(main())
