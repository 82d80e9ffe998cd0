# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The Win32 program under Wine on an X server: run it under
tests/window/win32/with-wine.sh, which gives it a fresh WINEPREFIX. Option
dpi=N gives the prefix N dots per inch (the LogPixels a user sets in
winecfg), at which Wine, which takes every program as per-monitor aware,
tells the program the monitor's scale is N / 96."""
import subprocess
import tempfile

from .xdriver import XDriver, run


def restart_wineserver():
    """Ends the prefix's wineserver, so that the programs started next take
    the registry as written, and starts it again as with-wine.sh does:
    persistent, Wine's own processes started by wineboot, so that none of
    them starts inside a program under test and holds its output open.
    Neither one's output goes to a pipe, which the processes they leave
    running would hold."""
    run("wineserver", "-k", timeout=60)
    subprocess.run(["wineserver", "-p"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=60,
                   check=True)
    with tempfile.TemporaryFile("w+") as log:
        done = subprocess.run(["wineboot", "--init"], stdin=subprocess.DEVNULL, stdout=log,
                              stderr=subprocess.STDOUT, timeout=120)
        if done.returncode:
            log.seek(0)
            raise RuntimeError(f"wineboot --init failed with status {done.returncode}: {log.read().strip()}")


class Wine(XDriver):
    name = "wine"
    needs = ("xdotool", "wine")

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        if "dpi" in self.options:
            run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                "/d", str(int(self.options["dpi"])), "/f", timeout=60)
            restart_wineserver()

    def ratio(self):
        return int(self.options.get("dpi", 96)) / 96

    def command(self, path, arguments):
        return ["wine", path, *arguments]
