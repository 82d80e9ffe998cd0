# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# For a test script that needs programs a build machine may lack: source it,
# then
#   needs PROGRAM...
# ends the test with status 77, which CTest reports as skipped, and one line
# naming each program that is not there.
needs() {
  local missing=() program
  for program in "$@"; do
    command -v "$program" >/dev/null 2>&1 || missing+=("$program")
  done
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "skipped: not installed: ${missing[*]}" >&2
    exit 77
  fi
}
