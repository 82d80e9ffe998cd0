#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# The rules and the field driver stand on the standard library alone: no file
# of the rules includes a Qt header, and the driver links no Qt library.
set -u
sources=$1 driver=$2
status=0
if grep -rnE '#\s*include\s*[<"](Q|qt)' "$sources"; then
  echo "a rules file includes a Qt header"; status=1
fi
if readelf -d "$driver" | grep -i 'NEEDED.*qt'; then
  echo "rallo-field links Qt"; status=1
fi
exit $status
