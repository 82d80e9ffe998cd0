#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Checks that the README opens, under its title, with the game's description,
# the text the package, the metadata and the manual page are made from;
# line breaks and runs of spaces do not count:
#   description.sh README.md packaging/description.txt
set -euo pipefail
readme=$1 description=$2
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
# The paragraphs after the first "# " heading, as many as the description has.
paragraphs=$(awk 'BEGIN { RS = "" } END { print NR }' "$description")
opening=$(awk -v want="$paragraphs" 'BEGIN { RS = "" } found && taken < want { print; print ""; taken++ } /^# / { found = 1 }' "$readme" | words)
wanted=$(words <"$description")
if [[ $opening != "$wanted" ]]; then
  echo "FAIL: the README's opening is not the description in $description" >&2
  diff <(fold -sw 72 <<<"$wanted") <(fold -sw 72 <<<"$opening") >&2 || true
  exit 1
fi
echo "the README opens with the description"
