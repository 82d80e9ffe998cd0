#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Installs a built .deb on a fresh root of the Debian release it was built
# on, this machine's (a minimal debootstrap root, which needs root and
# Debian's mirror), with apt-get, then starts rallo as a user does, by name
# from a login shell's PATH (which has /usr/games), under Xvfb there and
# checks that its window opens:
#   fresh-install.sh path/to/rallo_VERSION_ARCH.deb [RELEASE]
# RELEASE, a codename, is the one this machine runs unless given.
set -euo pipefail
source "$(dirname "$0")/../support/needs.sh"
needs debootstrap unshare chroot
deb=$(realpath "$1")
[[ -f $deb ]] || { echo "no such package: $1" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "debootstrap and chroot need root" >&2; exit 2; }
release=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[[ $release =~ ^[a-z]+$ ]] || { echo "not a Debian release's codename: '$release' (give one)" >&2; exit 2; }
# A codename newer than this debootstrap knows is made as unstable is.
script=/usr/share/debootstrap/scripts/$release
[[ -e $script ]] || script=/usr/share/debootstrap/scripts/sid
# The root and the logs in a folder of this run's own (in /var/tmp, which
# has room for a root, and where nothing is written beside the folder).
work=$(mktemp -d /var/tmp/rallo-fresh.XXXXXX)
root=$work/root
mkdir -m 755 "$root"  # apt's sandbox user reads the package there
cleanup() {
  # A mount still busy is detached lazily, so that rm never reaches into it.
  for mount in dev/pts dev; do
    umount "$root/$mount" 2>/dev/null || umount --lazy "$root/$mount" 2>/dev/null || true
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

debootstrap --variant=minbase "$release" "$root" http://deb.debian.org/debian "$script" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log" >&2; echo "FAIL: debootstrap could not make a $release root" >&2; exit 1; }
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
cat >"$root/tmp/check.sh" <<'EOF'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$1" xvfb x11-utils >/dev/null
useradd --create-home player
# As Debian has it, a user's login shell finds games in /usr/games.
found=$(runuser -l player -c "command -v rallo")
echo "rallo is $found"
[[ $found == /usr/games/rallo ]]

pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT
# The X servers' abstract socket names are shared with the host: Xvfb picks
# a display number free here and there, and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -noreset -nolisten tcp >/tmp/xvfb.log 2>&1 &
pids+=($!)
read -r -t 20 -u "$displayfd" number || { echo "Xvfb did not start:" >&2; cat /tmp/xvfb.log >&2; exit 1; }
export DISPLAY=:$number
echo "Xvfb is on $DISPLAY"
runuser -l player -c "DISPLAY=$DISPLAY XDG_RUNTIME_DIR=\$(mktemp -d) exec rallo" &
pids+=($!)
for _ in $(seq 100); do
  info=$(xwininfo -name Rallo 2>/dev/null || true)
  grep -q "Map State: IsViewable" <<<"$info" && break
  sleep 0.1
done
grep -E "Width|Height|Map State" <<<"$info"
grep -q "Width: 1016" <<<"$info" && grep -q "Height: 741" <<<"$info" && grep -q IsViewable <<<"$info"
EOF
# In a PID namespace of its own, with its own /proc: whatever way the check
# ends, nothing it started (Xvfb, rallo) outlives it.
unshare --pid --fork --kill-child --mount-proc="$root/proc" \
  chroot "$root" /bin/bash /tmp/check.sh "/tmp/$(basename "$deb")"
echo "installed with its dependencies on a fresh Debian $release, and rallo opened its window"
