#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# tests/source-files.sh lists the sources and nothing else: in a git
# checkout the tracked files that are there (one deleted but not yet
# committed left out, wherever it sorts); outside one every file but those
# of a build folder, of debian/ and those .gitignore names; and it refuses a
# build in the source folder itself, saying why:
#   source-files-test.sh
set -uo pipefail
lister=$(realpath "$(dirname "$0")/source-files.sh")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Makes the files named in a tree.
tree() {
  local root=$1 file
  shift
  for file in "$@"; do
    mkdir -p "$root/$(dirname "$file")"
    : >"$root/$file"
  done
}
# Checks what the lister says of a tree: its status, its list and a word of
# its message.
expect() {
  local name=$1 root=$2 status=$3 listed=$4 said=${5:-} out
  out=$("$lister" "$root" 2>"$scratch/err" | LC_ALL=C sort)
  local got=$?
  [[ $got -eq $status ]] || fail "$name: status $got, not $status: $(cat "$scratch/err")"
  [[ $(tr '\n' ' ' <<<"$out" | sed 's/ $//') == "$listed" ]] || fail "$name: listed '$(tr '\n' ' ' <<<"$out")', not '$listed'"
  [[ -z $said ]] || grep -q "$said" "$scratch/err" || fail "$name: said '$(cat "$scratch/err")', not '$said'"
  [[ -n $said || ! -s $scratch/err ]] || fail "$name: said '$(cat "$scratch/err")'"
}

if command -v git >/dev/null; then
  checkout=$scratch/checkout
  tree "$checkout" a.cpp game/b.h zz/last.h
  git -C "$checkout" init -q && git -C "$checkout" add . &&
    git -C "$checkout" -c user.name=test -c user.email=test@example.org commit -qm files
  rm "$checkout/zz/last.h"
  tree "$checkout" untracked.cpp
  expect "a checkout with the last file deleted" "$checkout" 0 "a.cpp game/b.h"
fi

unpacked=$scratch/rallo-1.00
tree "$unpacked" CMakeLists.txt game/b.h obj-x86_64-linux-gnu/CMakeCache.txt obj-x86_64-linux-gnu/out.cpp \
  deep/build-here/CMakeCache.txt deep/build-here/gen.h debian/rules build/x.cpp game/.b.h.swp \
  game/__pycache__/m.pyc tests/__pycache__.txt
printf '/build/\n*.swp\n__pycache__/\n' >"$unpacked/.gitignore"
expect "an unpacked tarball" "$unpacked" 0 ".gitignore CMakeLists.txt game/b.h tests/__pycache__.txt"
tree "$unpacked" CMakeCache.txt
expect "a build in the source folder" "$unpacked" 2 "" "a build in the source folder itself"

[[ $failures -eq 0 ]] && echo "source-files.sh lists the sources and nothing else"
exit $((failures > 0))
