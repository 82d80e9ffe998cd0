#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Configures a small project with packaging/InstallDirs.cmake, once for each
# case below, installs a program and a document through it (with DESTDIR)
# and checks where they land and the path the program is named by:
#   install-dirs.sh packaging/InstallDirs.cmake
set -uo pipefail
module=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# name | configure options | those of a second configure, if any | prefix | the program's path, or "error" |
# the document's folder
cases=(
  "Debian's prefix|||/usr|/usr/games/probe|/usr/share/doc/rallo"
  "the local prefix|||/usr/local/|/usr/local/games/probe|/usr/local/share/doc/rallo"
  "a home install|||/home/player/.local|/home/player/.local/bin/probe|/home/player/.local/share/doc/rallo"
  "CMAKE_INSTALL_BINDIR given, as Fedora and Arch want|-DCMAKE_INSTALL_BINDIR=bin||/usr|/usr/bin/probe|/usr/share/doc/rallo"
  "a home install with its own CMAKE_INSTALL_BINDIR|-DCMAKE_INSTALL_BINDIR=programs||/home/player|/home/player/programs/probe|/home/player/share/doc/rallo"
  "RALLO_INSTALL_PROGRAMDIR given|-DRALLO_INSTALL_PROGRAMDIR=lib/rallo||/usr|/usr/lib/rallo/probe|/usr/share/doc/rallo"
  "an absolute folder under the prefix|-DRALLO_INSTALL_PROGRAMDIR=/opt/rallo/bin||/opt/rallo|/opt/rallo/bin/probe|/opt/rallo/share/doc/rallo"
  "an absolute folder elsewhere|-DRALLO_INSTALL_PROGRAMDIR=/opt/rallo/bin||/usr|error|"
  "a folder that climbs out|-DRALLO_INSTALL_PROGRAMDIR=../bin||/usr|error|"
  "a folder configured before the programs' folder was an option||-URALLO_INSTALL_PROGRAMDIR|/usr|/usr/games/probe|/usr/share/doc/rallo"
  "CMAKE_INSTALL_DOCDIR given|-DCMAKE_INSTALL_DOCDIR=share/doc/rallo-game||/usr|/usr/games/probe|/usr/share/doc/rallo-game"
)

mkdir "$scratch/source"
printf '#!/bin/sh\n' >"$scratch/source/probe"
cat >"$scratch/source/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
include($module)
install(PROGRAMS probe DESTINATION \\\${RALLO_PROGRAM_DIR})
install(FILES CMakeLists.txt DESTINATION \${CMAKE_INSTALL_DOCDIR})
install(CODE [[file(WRITE "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/named" "\${RALLO_PROGRAM_PATH}")]])
EOF

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
index=0
for case in "${cases[@]}"; do
  IFS='|' read -r name options again prefix program documents <<<"$case"
  index=$((index + 1))
  build=$scratch/build$index root=$scratch/root$index
  # shellcheck disable=SC2086 # options are words
  if ! cmake -S "$scratch/source" -B "$build" -DCMAKE_INSTALL_LIBDIR=lib $options >"$build.log" 2>&1; then
    fail "$name: the configure failed: $(tail -5 "$build.log")"
    continue
  fi
  # shellcheck disable=SC2086 # options are words
  [[ -z $again ]] || cmake -S "$scratch/source" -B "$build" $again >"$build.log" 2>&1 ||
    fail "$name: the second configure failed: $(tail -5 "$build.log")"
  DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$build.log" 2>&1 && status=0 || status=$?
  if [[ $program == error ]]; then
    if [[ $status -ne 0 ]] && grep -q "is not under the prefix" "$build.log" && [[ ! -d $root ]]; then
      echo "$name: refused: $(grep -m1 -o "The programs' folder.*" "$build.log")"
    else
      fail "$name: installed (status $status), not refused with a reason: $(tail -5 "$build.log")"
    fi
    continue
  fi
  [[ $status -eq 0 ]] || { fail "$name: the install failed: $(tail -5 "$build.log")"; continue; }
  installed=$(cd "$root" && find . -type f ! -name named | sed 's|^\.||' | sort | tr '\n' ' ')
  expected=$(printf '%s\n' "$program" "$documents/CMakeLists.txt" | sort | tr '\n' ' ')
  [[ $installed == "$expected" ]] || fail "$name: installed $installed, not $expected"
  named=$(cat "$root${prefix%/}/named" 2>/dev/null)
  [[ $named == "${program%/probe}" ]] || fail "$name: the programs are named by $named, not ${program%/probe}"
  echo "$name: $installed"
done
exit $((failures > 0))
