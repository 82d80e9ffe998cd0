#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Runs a command with a fresh 32-bit Wine prefix of its own, made here and
# removed after, its wineserver ended on every way out:
#   with-wine.sh COMMAND [ARG...]
# The command runs Windows programs with `wine`, each call under `timeout`.
set -euo pipefail
source "$(dirname "$0")/../../support/needs.sh"
needs wine wineserver wineboot
export WINEARCH=win32 WINEDEBUG=-all
# No Mono or Gecko: the programs under test need neither, and Wine would
# otherwise offer to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
cleanup() {
  timeout 30 wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A wineserver for the whole command, so that none is started, and none
# starts Wine's own processes, inside a program under test (where they would
# hold its output open).
wineserver -p
timeout 120 wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; rm -f "$WINEPREFIX.log"; exit 1; }
rm -f "$WINEPREFIX.log"
# A crash ends the program with a status instead of opening a dialog.
timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
"$@"
