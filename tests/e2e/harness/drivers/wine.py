# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The Win32 program under Wine on an X server: run it under
tests/window/win32/with-wine.sh, which gives it a fresh WINEPREFIX."""
from .xdriver import XDriver


class Wine(XDriver):
    name = "wine"
    needs = ("xdotool", "wine")

    def command(self, path, arguments):
        return ["wine", path, *arguments]
