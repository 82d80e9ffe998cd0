#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# The C++ sources are formatted as .clang-format says: lists each file that
# clang-format would change, and fails if there is any.
#   formatted.sh SOURCE_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/support/needs.sh"
needs clang-format
listed=$("$here/source-files.sh" "$1")
cd "$1"
mapfile -t files < <(grep -E '\.(cpp|h)$' <<<"$listed")
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
  echo "not formatted (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "${#files[@]} C++ files formatted as .clang-format says"
