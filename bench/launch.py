#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Execs a probe with the steady-clock time of the exec in PROBE_EXEC_NS, and
moves the mouse over it meanwhile: launch.py PROGRAM ARG..."""
import os
import subprocess
import sys
import time

mouse = subprocess.Popen(
    ["bash", "-c", "sleep 1; while true; do for y in 200 320; do xdotool mousemove 300 $y; sleep 0.25; done; done"],
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
pid = os.fork()
if pid == 0:
    os.environ["PROBE_EXEC_NS"] = str(time.monotonic_ns())
    os.execv(sys.argv[1], sys.argv[1:])
_, status = os.waitpid(pid, 0)
mouse.kill()
sys.exit(os.waitstatus_to_exitcode(status))
