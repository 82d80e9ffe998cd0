# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What the browser tests need that a build machine may lack: Debian's
chromium and python3-pil (for the harness's browser driver). Without one,
a test ends with status 77, which CTest reports as skipped, and one line
naming what is missing."""
import os
import sys

from harness.platforms import chromium


def browser_driver():
    """The harness's browser driver module, once chromium is there."""
    try:
        from harness.drivers import browser
    except ModuleNotFoundError as missing:
        skip(f"the Python module {missing.name}")
    if not os.access(chromium.CHROMIUM, os.X_OK):
        skip(chromium.CHROMIUM)
    return browser


def skip(what):
    print(f"skipped: not installed: {what}", file=sys.stderr)
    sys.exit(77)
