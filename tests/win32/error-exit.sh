#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Runs the Win32 window into each run-time error under Wine and checks how the
# program ends: status 1, the report on standard error, the state kept.
#   error-exit.sh ERROR_EXIT_DRIVER.exe
set -euo pipefail
driver=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

run() {
  local status=0
  timeout 120 wine "$driver" "$1" >"$out" 2>"$err" || status=$?
  # Windows writes its line ends as CR LF.
  for file in "$out" "$err"; do tr -d '\r' <"$file" >"$file.lf" && mv "$file.lf" "$file"; done
  echo "$status"
}

status=$(run score)
[[ $status -eq 1 ]] || fail "score: status $status"
grep -qxF "Rallo: Run-time error: Overflow: Score cannot be raised past 32767" "$err" || fail "score: stderr: $(cat "$err")"
grep -qxF "Dismissed 1" "$out" || fail "score: the report was not shown once: $(cat "$out")"
grep -qxF "Score 32767" "$out" || fail "score: $(cat "$out")"
grep -qxF "Caption Score: 0" "$out" || fail "score: $(cat "$out")"

status=$(run period)
[[ $status -eq 1 ]] || fail "period: status $status"
grep -q "^Rallo: Run-time error: Overflow: Timer1.Interval" "$err" || fail "period: stderr: $(cat "$err")"
grep -qxF "Dismissed 1" "$out" || fail "period: the report was not shown once: $(cat "$out")"
grep -qxF "Interval 2147483642" "$out" || fail "period: $(cat "$out")"

[[ $failures -eq 0 ]] && echo "both run-time errors end the Win32 window with status 1 and the report"
exit $((failures > 0))
