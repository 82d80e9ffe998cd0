# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The Qt window on X11 (xcb), with or without a window manager. Option
scale=N runs it at device pixel ratio N (QT_SCALE_FACTOR)."""
from .xdriver import XDriver


class X11(XDriver):
    name = "x11"

    def ratio(self):
        return float(self.options.get("scale", 1))

    def environment(self):
        environment = super().environment()
        environment["QT_QPA_PLATFORM"] = "xcb"
        if "scale" in self.options:
            environment["QT_SCALE_FACTOR"] = self.options["scale"]
        return environment
