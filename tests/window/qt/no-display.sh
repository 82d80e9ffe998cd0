#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Starts rallo where no window can be opened, with no display set and with a
# display that has no server, and checks that each ends with status 1 and
# one line that says so, never Qt's abort:
#   no-display.sh path/to/rallo
set -uo pipefail
rallo=$(realpath "$1")
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A display number with no X server behind it.
number=99
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done

cases=(
  "no display set|neither DISPLAY nor WAYLAND_DISPLAY|"
  "a display with no server|DISPLAY=:$number|DISPLAY=:$number"
)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for case in "${cases[@]}"; do
  IFS='|' read -r name says setting <<<"$case"
  (cd "$scratch" && timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    ${setting:+"$setting"} "$rallo" >out 2>err)
  status=$?
  err=$(cat "$scratch/err")
  [[ $status -eq 1 ]] || fail "$name: status $status, not 1"
  [[ -s $scratch/out ]] && fail "$name: wrote on standard output: $(cat "$scratch/out")"
  [[ $(wc -l <"$scratch/err") -eq 1 ]] || fail "$name: not one line on standard error: $err"
  [[ $err == "rallo: cannot open a window: "*"$says"*"set DISPLAY"* ]] || fail "$name: says: $err"
  [[ $err == *[Rr]einstall* ]] && fail "$name: advises to reinstall: $err"
  ls "$scratch" | grep -q core && fail "$name: dumped core"
  echo "$name: $err"
done
exit $((failures > 0))
