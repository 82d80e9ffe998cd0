#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# The shipped executables are hardened: position-independent, with full RELRO
# (read-only relocations bound at start), a stack that cannot execute, and
# stack protection compiled in.
set -u
status=0
fail() { echo "$1: $2"; status=1; }
for binary in "$@"; do
  readelf -h "$binary" | grep -q 'Type:.*DYN' || fail "$binary" "not position-independent"
  readelf -l "$binary" | grep -q 'GNU_RELRO' || fail "$binary" "no RELRO segment"
  readelf -d "$binary" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "$binary" "relocations not bound at start"
  readelf -lW "$binary" | grep 'GNU_STACK' | grep -q 'RWE' && fail "$binary" "executable stack"
  readelf --dyn-syms -W "$binary" | grep -q '__stack_chk_fail' || fail "$binary" "no stack protector"
done
exit $status
