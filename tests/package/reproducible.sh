#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Checks that the build is reproducible: builds the .deb and rallo.exe again
# from a fresh clone of the same commit, in another folder, later, with
# another umask, time zone and locale, and compares both byte for byte with
# the ones given (built from this checkout by scripts/build-deb and the
# win32 preset):
#   reproducible.sh path/to/rallo_VERSION_ARCH.deb path/to/rallo.exe
# A checkout with changes that are not committed is no build of a commit, so
# then the first build is made from a clone too.
set -euo pipefail
deb=$(realpath "$1") exe=$(realpath "$2")
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
scratch=$(mktemp -d /tmp/rallo-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# Builds the commit in a clone at $1 and leaves the .deb and the .exe there.
build_clone() {
  git clone -q --no-hardlinks "$repo" "$1"
  git -C "$1" checkout -q --detach "$commit"
  (cd "$1" && env -u SOURCE_DATE_EPOCH scripts/build-deb >"$1.log" 2>&1 &&
    env -u SOURCE_DATE_EPOCH scripts/build-exe >>"$1.log" 2>&1) ||
    { tail -30 "$1.log" >&2; echo "FAIL: the build in $1 failed" >&2; exit 1; }
}

if [[ -n $(git -C "$repo" status --porcelain --untracked-files=no) ]]; then
  echo "the checkout has changes that are not committed: building $commit twice in clones"
  build_clone "$scratch/first/rallo"
  deb=$(ls "$scratch"/first/rallo/build/package/rallo_*.deb)
  exe=$scratch/first/rallo/build/win32/window/win32/rallo.exe
fi
(umask 077 && export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 && build_clone "$scratch/second/place/rallo")
second=$scratch/second/place/rallo

failures=0
if ! cmp -s "$deb" "$second/build/package/$(basename "$deb")"; then
  echo "FAIL: the two builds of $(basename "$deb") differ:" >&2
  diff <(dpkg-deb -c "$deb"; dpkg-deb -I "$deb") \
    <(dpkg-deb -c "$second/build/package/$(basename "$deb")"; dpkg-deb -I "$second/build/package/$(basename "$deb")") >&2 || true
  failures=$((failures + 1))
fi
if ! cmp "$exe" "$second/build/win32/window/win32/rallo.exe" >&2; then
  echo "FAIL: the two builds of rallo.exe differ" >&2
  failures=$((failures + 1))
fi
# No absolute path of either build's folders is in what ships.
for built in "$deb" "$exe" "$second/build/package/$(basename "$deb")"; do
  if [[ $built == *.deb ]]; then
    mkdir -p "$scratch/unpacked" && dpkg-deb -x "$built" "$scratch/unpacked"
    files=$(find "$scratch/unpacked" -type f)
  else
    files=$built
  fi
  # shellcheck disable=SC2086 # file names without spaces
  if strings -a $files | grep -F -e "$repo" -e "$scratch" >&2; then
    echo "FAIL: a build folder's path is in $(basename "$built")" >&2
    failures=$((failures + 1))
  fi
  rm -rf "$scratch/unpacked"
done
[[ $failures -eq 0 ]] && echo "reproducible: $(basename "$deb") and rallo.exe are byte for byte the same from a second clone"
exit $((failures > 0))
