#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The runner skips a driver for want of a Python module or a shared library
that a machine may lack, with one line naming it, and fails, never skips,
where the harness itself is broken (a module of its own or a file it opens
missing): each case a copy of the harness whose x11 driver imports, loads or
opens what is not there. It asks for the programs a driver runs only where
it runs them: xdotool for Firefox on an X server, not for a headless one."""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77

# what the driver imports | status | what stderr must say
CASES = [
    ("import rallo_not_installed", SKIPPED, "skipped: not installed: the Python module rallo_not_installed"),
    ("from .rallo_no_such_driver_part import Part", 1, "No module named 'harness.drivers.rallo_no_such_driver_part'"),
    ("from ..platforms import load_library; load_library('librallo_not_installed.so')", SKIPPED,
     "skipped: not installed: the shared library librallo_not_installed.so, which the x11 driver loads"),
    ("open('/nonexistent/rallo-harness-file')", 1, "FileNotFoundError"),
]


class MissingModules(unittest.TestCase):
    def test_a_missing_module_is_a_skip_only_when_it_is_not_the_harness(self):
        for line, status, said in CASES:
            with self.subTest(line=line), tempfile.TemporaryDirectory() as copy:
                shutil.copy(os.path.join(HERE, "run.py"), copy)
                shutil.copytree(os.path.join(HERE, "harness"), os.path.join(copy, "harness"),
                                ignore=shutil.ignore_patterns("__pycache__"))
                with open(os.path.join(copy, "harness", "drivers", "x11.py"), "a") as driver:
                    driver.write(f"\n{line}\n")
                done = subprocess.run([sys.executable, os.path.join(copy, "run.py"), "--driver", "x11", sys.executable],
                                      capture_output=True, text=True, timeout=60,
                                      env={key: value for key, value in os.environ.items() if key != "PYTHONPATH"})
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(said, done.stderr)

    def test_a_headless_browser_is_not_skipped_for_want_of_the_x_tools(self):
        # On a PATH with none of the programs each run names all it lacks; a
        # stand-in for PIL lets the driver's import reach that check.
        for display, said in ((None, "skipped: not installed: firefox-esr\n"),
                              (":99", "skipped: not installed: firefox-esr xdotool\n")):
            with self.subTest(display=display), tempfile.TemporaryDirectory() as empty:
                os.mkdir(os.path.join(empty, "PIL"))
                for name in ("__init__.py", "Image.py"):
                    open(os.path.join(empty, "PIL", name), "w").close()
                environment = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
                environment.update(PATH=empty, PYTHONPATH=os.pathsep.join((HERE, empty)),
                                   **({"DISPLAY": display} if display else {}))
                done = subprocess.run([sys.executable, os.path.join(HERE, "run.py"), "--driver", "gecko",
                                       sys.executable], capture_output=True, text=True, timeout=60, env=environment)
                self.assertEqual(done.returncode, SKIPPED, done.stderr)
                self.assertTrue(done.stderr.endswith(said), done.stderr)


if __name__ == "__main__":
    try:
        ctypes.CDLL("libX11.so.6")  # the x11 driver's, loaded before the line each case adds
    except OSError as error:
        print(f"skipped: not installed: {error}", file=sys.stderr)
        sys.exit(SKIPPED)
    unittest.main(verbosity=2)
