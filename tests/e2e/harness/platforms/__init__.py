# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What speaks to a platform, for the drivers and the benchmarks: X, sway,
the Wayland wire, chromium."""
import ctypes


class MissingLibrary(ImportError):
    """A shared library a platform's module loads (`name`) is not
    installed: what a machine may lack, which the runner reports as a skip."""


def load_library(name):
    """The shared library `name` through ctypes, or MissingLibrary."""
    try:
        return ctypes.CDLL(name)
    except OSError as error:
        raise MissingLibrary(str(error), name=name) from None
