#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Checks that a program is what 32-bit Windows runs as a desktop program: a
# PE32 GUI executable for the 80386 that imports only DLLs every Windows has,
# under 300 KB once stripped:
#   executable-shape.sh PROGRAM.exe
set -euo pipefail
exe=$1
source "$(dirname "$0")/../../support/needs.sh"
needs file
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

kind=$(file -b "$exe")
[[ $kind == "PE32 executable (GUI) Intel 80386"*", for MS Windows"* ]] || fail "it is: $kind"

system=(KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll)
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
for dll in $imports; do
  printf '%s\n' "${system[@]}" | grep -qixF "$dll" || fail "imports $dll, which is not a system DLL"
done
[[ -n $imports ]] || fail "imports nothing"

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
i686-w64-mingw32-strip -o "$stripped" "$exe"
size=$(stat -c %s "$stripped")
((size < 300 * 1024)) || fail "stripped, it is $size bytes"

[[ $failures -eq 0 ]] && echo "$kind; imports $(echo $imports); $size bytes stripped"
exit $((failures > 0))
