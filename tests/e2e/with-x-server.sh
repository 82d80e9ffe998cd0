#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Runs a command in a fresh Xvfb server, with or without a window manager,
# and exits with its status (the harness's harness/platforms/xserver.py):
#   with-x-server.sh none|openbox COMMAND [ARG...]
# RALLO_SCREEN sets the screen's size and depth (1280x1024x24 unless set).
here=$(dirname "$(readlink -f "$0")")
PYTHONPATH=$here${PYTHONPATH:+:$PYTHONPATH} exec python3 -m harness.platforms.xserver "$@"
