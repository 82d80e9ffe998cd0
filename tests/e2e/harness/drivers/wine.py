# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The Win32 program under Wine on an X server: run it under
tests/window/win32/with-wine.sh, which gives it a fresh WINEPREFIX. Option
dpi=N gives the prefix N dots per inch (the LogPixels a user sets in
winecfg), at which Wine, which takes every program as per-monitor aware,
tells the program the monitor's scale is N / 96."""
from .xdriver import XDriver, run


class Wine(XDriver):
    name = "wine"
    needs = ("xdotool", "wine")

    def __init__(self, programs, options=()):
        super().__init__(programs, options)
        if "dpi" in self.options:
            run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                "/d", str(int(self.options["dpi"])), "/f", timeout=60)
            run("wineserver", "-k", timeout=60)

    def ratio(self):
        return int(self.options.get("dpi", 96)) / 96

    def command(self, path, arguments):
        return ["wine", path, *arguments]
