#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Lists the source tree's files, one a line, relative to SOURCE_DIR, for the
# checks that read them all. In a git checkout of it, the files git tracks;
# elsewhere, as in an unpacked release tarball, every file but those in a
# build folder (any folder holding a CMakeCache.txt, wherever it is), in
# debian/ (a distribution's packaging) and those .gitignore names:
#   source-files.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  git ls-files | while IFS= read -r file; do [[ ! -e $file ]] || echo "$file"; done
  exit 0
fi
if [[ -e CMakeCache.txt ]]; then
  echo "$1 holds a CMakeCache.txt: a build in the source folder itself, whose output cannot be told from" \
    "the sources; build in a folder of its own (cmake -B build)" >&2
  exit 2
fi
pruned=(-path ./.git -o -path ./debian)
while IFS= read -r folder; do pruned+=(-o -path "$folder"); done < <(find . -name CMakeCache.txt -printf '%h\n')
# .gitignore's patterns, as far as this project uses them: /path anchored at
# the top, a trailing / for a folder, and a bare name or glob anywhere.
if [[ -f .gitignore ]]; then
  while IFS= read -r pattern; do
    [[ -z $pattern || $pattern == '#'* ]] && continue
    [[ $pattern == '!'* ]] && { echo ".gitignore: a negated pattern this list cannot follow: $pattern" >&2; exit 2; }
    pattern=${pattern%/}
    if [[ $pattern == /* ]]; then pruned+=(-o -path ".$pattern"); else pruned+=(-o -name "$pattern"); fi
  done <.gitignore
fi
find . \( "${pruned[@]}" \) -prune -o -type f -print | sed 's|^\./||' | sort
