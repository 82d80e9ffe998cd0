#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Installs a built .deb on a fresh Debian 12 (a minimal debootstrap root, which
# needs root and Debian's mirror) with apt-get, then starts rallo as a user
# does, by name from a login shell's PATH (which has /usr/games), under Xvfb
# there and checks that its window opens:
#   fresh-install.sh path/to/rallo_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
[[ -f $deb ]] || { echo "no such package: $1" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "debootstrap and chroot need root" >&2; exit 2; }
root=$(mktemp -d /var/tmp/rallo-fresh.XXXXXX)
chmod 755 "$root"  # apt's sandbox user reads the package there
cleanup() {
  # A mount still busy is detached lazily, so that rm never reaches into it.
  for mount in dev/pts dev proc; do
    umount "$root/$mount" 2>/dev/null || umount --lazy "$root/$mount" 2>/dev/null || true
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
  { tail -20 "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
chroot "$root" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends /tmp/'"$(basename "$deb")"' xvfb x11-utils >/dev/null
  useradd --create-home player
  # As Debian has it, a user'"'"'s login shell finds games in /usr/games.
  found=$(runuser -l player -c "command -v rallo")
  echo "rallo is $found"
  [[ $found == /usr/games/rallo ]]
  Xvfb :7 -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:7
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  runuser -l player -c "DISPLAY=:7 XDG_RUNTIME_DIR=\$(mktemp -d) exec rallo" & game=$!
  for _ in $(seq 100); do
    info=$(xwininfo -name Rallo 2>/dev/null || true)
    grep -q "Map State: IsViewable" <<<"$info" && break
    sleep 0.1
  done
  kill $game $xvfb
  wait $game $xvfb 2>/dev/null || true
  grep -E "Width|Height|Map State" <<<"$info"
  grep -q "Width: 1016" <<<"$info" && grep -q "Height: 741" <<<"$info" && grep -q IsViewable <<<"$info"
'
echo "installed with its dependencies on a fresh Debian 12, and rallo opened its window"
