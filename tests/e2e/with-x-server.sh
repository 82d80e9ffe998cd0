#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Runs a command in a fresh Xvfb server, with or without a window manager:
#   with-x-server.sh none|openbox COMMAND [ARG...]
# RALLO_SCREEN sets the screen's size and depth (1280x1024x24 unless set).
set -euo pipefail
wm=$1
shift

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${RALLO_SCREEN:-1280x1024x24}" -noreset -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$displayfd" number || { echo "Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=:$number

case $wm in
  none) ;;
  openbox)
    openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    ;;
  *) echo "unknown window manager: $wm" >&2; exit 2 ;;
esac
export RALLO_WINDOW_MANAGER=$wm

"$@"
