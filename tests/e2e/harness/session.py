# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What the drivers share about the programs they start, each in a session of
its own."""
import os
import signal


def kill_session(popen):
    """Ends a program started with start_new_session, and whatever it left
    running in its session."""
    try:
        os.killpg(popen.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
