# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The drivers by name, each imported only when asked for: a driver may need
what another platform's machine lacks."""
import importlib

DRIVERS = {"x11": ("x11", "X11"), "wine": ("wine", "Wine"), "wayland": ("wayland", "Wayland"),
           "browser": ("browser", "Browser"), "gecko": ("gecko", "Gecko"), "webkit": ("webkit", "WebKit")}


def load(name):
    if name not in DRIVERS:
        raise KeyError(f"no driver {name!r}; the drivers: {', '.join(sorted(DRIVERS))}")
    module, cls = DRIVERS[name]
    return getattr(importlib.import_module(f"{__name__}.{module}"), cls)
