#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Checks that a program is what 32-bit Windows runs as a desktop program: a
# PE32 GUI executable for the 80386 that imports only DLLs every Windows has,
# aware of each monitor's DPI, under 320 KB once stripped:
#   executable-shape.sh PROGRAM.exe
set -euo pipefail
exe=$1
[[ -f $exe ]] || { echo "no such program: $exe" >&2; exit 2; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The PE header itself says what the program is (each release of `file`
# words it differently): the little-endian number of $2 bytes at offset $1.
number() { od -An -tu"$2" -j"$1" -N"$2" --endian=little "$exe" | tr -d ' '; }
kind="not a PE image"
if [[ $(head -c2 "$exe") == MZ ]]; then
  pe=$(number 60 4)  # where the PE header starts
  if [[ $(number "$pe" 4) -eq 0x4550 ]]; then  # "PE\0\0"
    machine=$(number $((pe + 4)) 2) flags=$(number $((pe + 22)) 2)
    optional=$((pe + 24))
    magic=$(number $optional 2) subsystem=$(number $((optional + 68)) 2)
    kind=$(printf 'PE image: machine 0x%x, characteristics 0x%x, optional header 0x%x, subsystem %d' \
      "$machine" "$flags" "$magic" "$subsystem")
    # The 80386 (0x14c); an executable image (0x2), not a DLL (0x2000); PE32,
    # not PE32+ (0x10b); the Windows GUI subsystem (2), not the console's (3).
    ((machine == 0x14c && (flags & 0x2002) == 0x2 && magic == 0x10b && subsystem == 2)) &&
      kind="PE32 GUI executable for the 80386"
  fi
fi
[[ $kind == "PE32 GUI executable for the 80386" ]] || fail "it is: $kind"

system=(KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll)
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
for dll in $imports; do
  printf '%s\n' "${system[@]}" | grep -qixF "$dll" || fail "imports $dll, which is not a system DLL"
done
[[ -n $imports ]] || fail "imports nothing"

# Its manifest makes it per-monitor DPI aware, so that Windows draws it at
# each monitor's scale rather than stretching it (Wine takes every program
# as aware, so only the manifest shows this).
awareness=$(grep -ao '<dpiAwareness [^<]*</dpiAwareness>' "$exe" | sed 's/.*>\(.*\)<.*/\1/') || true
[[ $awareness == PerMonitorV2* ]] || fail "its manifest's dpiAwareness is '${awareness}', not PerMonitorV2"
grep -aq '<dpiAware [^<]*>true/pm</dpiAware>' "$exe" || fail "its manifest is not per-monitor aware before Windows 10"

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
i686-w64-mingw32-strip -o "$stripped" "$exe"
size=$(stat -c %s "$stripped")
((size < 320 * 1024)) || fail "stripped, it is $size bytes"

[[ $failures -eq 0 ]] && echo "$kind; imports $(echo $imports); $awareness; $size bytes stripped"
exit $((failures > 0))
