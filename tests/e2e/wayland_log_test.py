#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The Wayland driver reads the windows a program made from libwayland's log
in the shape of libwayland before 1.23 ("interface@id") and from 1.23 on (the
queue's name, "interface#id") alike: the same session in both shapes gives
the same windows, and lines that are not libwayland's are left to the
program's standard error."""
import unittest

from harness.drivers.wayland import RequestLog

# One session: a window, its decoration, a dialog on it, the dialog gone.
# Each line as libwayland 1.21 writes it; OBJECT stands for "@" or "#".
SESSION = [
    "[3889571.304] wl_display{o}1.delete_id(3)",
    "[3889576.330]  -> xdg_surface{o}21.get_toplevel(new id xdg_toplevel{o}22)",
    "[3889576.332]  -> zxdg_decoration_manager_v1{o}19.get_toplevel_decoration("
    "new id zxdg_toplevel_decoration_v1{o}23, xdg_toplevel{o}22)",
    "[3889576.338]  -> xdg_toplevel{o}22.set_max_size(1016, 741)",
    "[3889576.339]  -> xdg_toplevel{o}22.set_min_size(1016, 741)",
    "[3889576.341]  -> xdg_toplevel{o}22.set_title(\"Rallo #1 @2\")",
    "[3889576.343]  -> xdg_toplevel{o}22.set_app_id(\"org.rallo.Rallo\")",
    "[3889576.343]  -> xdg_toplevel{o}22.set_parent(nil)",
    "[3889576.610] zxdg_toplevel_decoration_v1{o}23.configure(2)",
    "[3889577.100]  -> xdg_surface{o}40.get_toplevel(new id xdg_toplevel{o}41)",
    "[3889577.101]  -> xdg_toplevel{o}41.set_parent(xdg_toplevel{o}22)",
    "[3889577.102]  -> xdg_toplevel{o}41.set_title(\"Rallo\")",
    "[3889578.000] discarded zxdg_toplevel_decoration_v1{o}23.configure(1)",
    "[3889578.200]  -> xdg_toplevel{o}41.destroy()",
]
WINDOWS = [
    {"title": "Rallo #1 @2", "app_id": "org.rallo.Rallo", "min": (1016, 741), "max": (1016, 741), "parent": False,
     "decoration": "server", "gone": False},
    {"title": "Rallo", "app_id": None, "min": None, "max": None, "parent": True, "decoration": None, "gone": True},
]


def shaped(line, queue, separator):
    """A line of SESSION in one shape: libwayland 1.23 puts the queue's name
    after the time."""
    time, rest = line.split("] ", 1)
    return f"{time}] {queue}{rest}".replace("{o}", separator)


class RequestLogShapes(unittest.TestCase):
    def test_both_shapes_give_the_same_windows(self):
        for name, queue, separator in (("before 1.23", "", "@"), ("1.23", "{Default Queue} ", "#")):
            with self.subTest(libwayland=name):
                log = RequestLog()
                for line in SESSION:
                    self.assertTrue(log.take(shaped(line, queue, separator) + "\n"), line)
                self.assertEqual(log.windows(), WINDOWS)

    def test_the_queue_name_may_be_any(self):
        log = RequestLog()
        for queue in ("{Display Queue} ", "{Qt Wayland event thread} ", "{} "):
            log.take(shaped(SESSION[1], queue, "#"))
        self.assertEqual(len(log.windows()), 3)

    def test_the_programs_own_lines_are_not_taken(self):
        log = RequestLog()
        for line in ("rallo: cannot open a window", "qt.qpa.wayland: [1.0] not a log line",
                     "[3889571.304]no space after the time"):
            self.assertFalse(log.take(line + "\n"), line)
        self.assertEqual(log.windows(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
