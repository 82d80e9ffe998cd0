#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Plays rallo on a real display server that a hostile user or a broken
# desktop leaves wanting: standard streams closed while Qt has a warning to
# pass on, the server killed mid-game, a platform that Qt does not have, a
# limit of 6 open files. Each case gets a fresh server (Xvfb, or a headless
# sway) and bounded waits; a case that hangs fails alone.
#   hostile-display.sh x11|wayland path/to/rallo [KILLS]
# KILLS is how many times the server is killed mid-game (16 unless given).
# Exits 77, naming what is missing, where the display server or its tools
# are not installed.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
driver=$1
rallo=$(realpath "$2")
kills=${3:-16}

# Inside a server: plays one case and prints its verdict, status 1 if failed.
if [[ ${RALLO_HOSTILE_CASE:-} ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  fail() { echo "FAIL: $RALLO_HOSTILE_CASE: $*"; exit 1; }
  export QT_QPA_PLATFORM=$driver
  [[ $driver == x11 ]] && export QT_QPA_PLATFORM=xcb
  # Whether the game's window is on screen.
  shown() {
    if [[ $driver == x11 ]]; then
      xdotool search --onlyvisible --name '^Rallo$' >/dev/null 2>&1
    else
      swaymsg -t get_tree 2>/dev/null | grep '"name": "Rallo"' >/dev/null
    fi
  }
  # Waits up to $1 seconds for the condition $2...
  within() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 20))); do
      "$@" && return 0
      sleep 0.05
    done
    return 1
  }
  running() { kill -0 "$game" 2>/dev/null; }
  ended() { ! running; }
  # The process that listens on the display's socket: the server.
  server() {
    local socket=${WAYLAND_DISPLAY:-} inode link
    [[ $driver == x11 ]] && socket=/tmp/.X11-unix/X${DISPLAY#:}
    inode=$(awk -v path="$socket" '$8 == path { print $7; exit }' /proc/net/unix)
    for link in /proc/[0-9]*/fd/*; do
      [[ $(readlink "$link" 2>/dev/null) == "socket:[$inode]" ]] && { link=${link#/proc/}; echo "${link%%/*}"; return; }
    done
  }
  said() { cat -v "$scratch/err"; }
  case $RALLO_HOSTILE_CASE in
    closed-*)
      # Without XDG_RUNTIME_DIR, Qt holds a warning to pass on once the
      # window is up; the streams closed, it must not go into the display.
      case $RALLO_HOSTILE_CASE in
        closed-stderr) env -u XDG_RUNTIME_DIR "$rallo" 2>&- & ;;
        closed-all) env -u XDG_RUNTIME_DIR "$rallo" <&- >&- 2>&- & ;;
      esac
      game=$!
      within 20 shown || fail "no window within 20 s"
      # It plays: a key (on Wayland, the close) ends it with status 0.
      sleep 1
      if [[ $driver == x11 ]]; then
        xdotool key a
      else
        swaymsg '[title="^Rallo$"] kill' >/dev/null
      fi
      within 10 ended || { kill -KILL "$game"; fail "still running 10 s after a key or the close"; }
      wait "$game"
      status=$?
      [[ $status -eq 0 ]] || fail "status $status after a key or the close, not 0"
      ;;
    lost)
      "$rallo" 2>"$scratch/err" &
      game=$!
      within 20 shown || fail "no window within 20 s: $(said)"
      killed=$(server)
      [[ -n $killed ]] || fail "no server found listening on the display"
      kill -KILL "$killed"
      within 10 ended || { kill -KILL "$game"; fail "still running 10 s after its display was lost"; }
      wait "$game"
      status=$?
      [[ $status -eq 1 ]] || fail "status $status, not 1: $(said)"
      [[ $(wc -l <"$scratch/err") -eq 1 && $(cat "$scratch/err") == "rallo: "* ]] || fail "not one rallo: line: $(said)"
      echo "$(said)"
      ;;
    unknown-platform)
      timeout 20 env QT_QPA_PLATFORM=abc "$rallo" 2>"$scratch/err"
      status=$?
      [[ $status -eq 2 ]] || fail "status $status, not 2: $(said)"
      [[ $(wc -l <"$scratch/err") -eq 1 && $(cat "$scratch/err") == \
        "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'abc'; it has "*offscreen*wayland*xcb ]] ||
        fail "says: $(said)"
      echo "$(said)"
      ;;
    six-files)
      # Qt's platform starts and then cannot make its event thread's pipe.
      # (libc and fontconfig may say so first, in lines of their own.) The
      # sanitizers' runtime needs files of its own, and without them reports
      # faults that are not there.
      if readelf -Ws "$rallo" | grep -E '__(asan|ubsan)_' >/dev/null; then
        echo "not run under the sanitizers"
        exit 0
      fi
      (ulimit -n 6 && exec timeout 20 "$rallo" 2>"$scratch/err")
      status=$?
      [[ $status -eq 1 ]] || fail "status $status, not 1: $(said)"
      [[ $(grep -c . "$scratch/err") -le 3 && $(grep -c '^rallo: ' "$scratch/err") -eq 1 ]] || fail "says: $(said)"
      grep -q "^rallo: cannot open a window with Qt's platform 'xcb': .*; choose another with QT_QPA_PLATFORM: " \
        "$scratch/err" || fail "says: $(said)"
      grep '^rallo: ' "$scratch/err"
      ;;
    *) fail "no such case" ;;
  esac
  exit 0
fi

source "$here/../../support/needs.sh"
case $driver in
  x11)
    needs Xvfb xdotool
    inside=("$here/../../e2e/with-x-server.sh" none)
    cases=(closed-stderr closed-all unknown-platform six-files)
    ;;
  wayland)
    needs sway swaymsg
    inside=("$here/../../e2e/with-wayland-compositor.sh")
    cases=(closed-stderr closed-all unknown-platform)
    ;;
  *) echo "usage: $0 x11|wayland RALLO [KILLS]" >&2; exit 2 ;;
esac
for _ in $(seq "$kills"); do cases+=(lost); done

failures=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for name in "${cases[@]}"; do
  verdict=$(RALLO_HOSTILE_CASE=$name timeout -k 5 90 "${inside[@]}" "$0" "$driver" "$rallo" 2>"$log")
  status=$?
  echo "$name: ${verdict:-passed}"
  if [[ $status -ne 0 ]]; then
    failures=$((failures + 1))
    [[ $verdict == *FAIL:* ]] || echo "FAIL: $name: status $status: $(tail -n 5 "$log")"
  fi
done
echo "$((${#cases[@]} - failures)) of ${#cases[@]} cases passed"
exit $((failures > 0))
