#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Runs a command as a client of a fresh headless sway, a Wayland compositor:
#   with-wayland-compositor.sh COMMAND [ARG...]
# RALLO_OUTPUT sets the one output's size in device pixels (1600x1200 unless
# set) and RALLO_OUTPUT_SCALE its scale (1 unless set). sway will not run as
# root, so run as root this runs sway alone as the user nobody, in a runtime
# folder of its own, and COMMAND (and its clients) as root with their own:
# WAYLAND_DISPLAY names sway's socket by its full path. No keyboard or
# pointer is attached: the tests bring virtual ones. The pointer is drawn
# from a cursor theme whose every image is one transparent pixel, so that
# screenshots never show it. Windows titled "Rallo" float at their own size
# in the top-left corner, and a window titled "Other" floats in the
# bottom-right one, 200 x 150 logical pixels.
set -euo pipefail
source "$(dirname "$0")/../support/needs.sh"
needs sway swaymsg
output=${RALLO_OUTPUT:-1600x1200}
scale=${RALLO_OUTPUT_SCALE:-1}
if ! [[ $output =~ ^[1-9][0-9]*x[1-9][0-9]*$ && $scale =~ ^[1-9][0-9]*(\.[0-9]+)?$ ]]; then
  echo "RALLO_OUTPUT must be WIDTHxHEIGHT and RALLO_OUTPUT_SCALE a positive number, not '$output' and '$scale'" >&2
  exit 2
fi

base=$(mktemp -d)
chmod 755 "$base"
compositor_home=$base/compositor
compositor_runtime=$compositor_home/runtime
runtime=$base/runtime
mkdir -m 700 "$compositor_home" "$runtime"
mkdir -m 700 "$compositor_runtime"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  uid=$(id -u nobody)
  gid=$(id -g nobody)
  chown -R "$uid:$gid" "$compositor_home"
  as_user=(setpriv "--reuid=$uid" "--regid=$gid" --clear-groups)
fi
compositor=
cleanup() {
  if [[ -n $compositor ]]; then
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
  fi
  rm -rf "$base"
}
trap cleanup EXIT

# An Xcursor file: its header, one table entry and one 1 x 1 image (nominal
# size 24, hot spot 0, 0) whose pixel is transparent.
cursors=$base/cursors
mkdir -p "$cursors/rallo-invisible/cursors"
le32() { for value in "$@"; do printf '\\x%02x' $((value & 255)) $((value >> 8 & 255)) $((value >> 16 & 255)) $((value >> 24)); done; }
printf "Xcur$(le32 16 65536 1 4294770690 24 28 36 4294770690 24 1 1 1 0 0 0 0)" >"$cursors/rallo-invisible/cursors/left_ptr"
for name in default arrow top_left_arrow left_arrow text xterm ibeam pointer hand2 wait watch crosshair; do
  ln -s left_ptr "$cursors/rallo-invisible/cursors/$name"
done
chmod -R a+rX "$cursors"

read -r width height < <(awk -v size="$output" -v scale="$scale" \
  'BEGIN { split(size, device, "x"); printf "%d %d\n", device[1] / scale, device[2] / scale }')

cat >"$compositor_home/sway.config" <<CONFIG
output HEADLESS-1 resolution $output position 0 0 scale $scale
xwayland disable
focus_follows_mouse no
focus_on_window_activation focus
mouse_warping none
default_border none
default_floating_border none
gaps inner 0
gaps outer 0
seat * xcursor_theme rallo-invisible 24
for_window [title="^Rallo\$"] floating enable, move position 0 0
for_window [title="^Other\$"] floating enable, move position $((width - 200)) $((height - 150))
CONFIG

"${as_user[@]}" env -i "PATH=/usr/local/bin:/usr/bin:/bin" "HOME=$compositor_home" "XDG_RUNTIME_DIR=$compositor_runtime" "XCURSOR_PATH=$cursors" \
  WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 "WLR_RENDERER=${WLR_RENDERER:-pixman}" \
  sway --config "$compositor_home/sway.config" >"$base/sway.log" 2>&1 &
compositor=$!

started() {
  socket=$(find "$compositor_runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
  ipc=$(find "$compositor_runtime" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n 1)
  [[ -n $socket && -n $ipc ]] && SWAYSOCK=$ipc swaymsg -t get_version >/dev/null 2>&1
}
for _ in $(seq 200); do
  started && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
if ! started; then
  echo "sway did not start" >&2
  cat "$base/sway.log" >&2
  exit 1
fi

unset DISPLAY
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc RALLO_COMPOSITOR=sway
export XCURSOR_PATH=$cursors XCURSOR_THEME=rallo-invisible XCURSOR_SIZE=24
set +e
"$@"
status=$?
set -e
exit "$status"
