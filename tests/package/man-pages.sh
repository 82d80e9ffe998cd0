#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Checks the built manual pages: each is there, compressed as Debian ships
# them (gzip -9 with no name or time), and renders with man and groff without
# a warning; and that rallo-field(6) names every command the driver's usage
# lists and every value it prints:
#   man-pages.sh DIR RALLO_FIELD PROGRAM...   (DIR holds PROGRAM.6.gz for each)
set -uo pipefail
dir=$1 field=$2
shift 2
source "$(dirname "$0")/../support/needs.sh"
needs man groff
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for page in "${@/%/.6.gz}"; do
  file=$dir/$page
  [[ -f $file ]] || { fail "no $page"; continue; }
  # The gzip header: flags (no FNAME), mtime 0, and the best compression.
  header=$(od -An -tx1 -N10 "$file" | tr -d ' \n')
  [[ $header == 1f8b0800000000000203 ]] || fail "$page is not gzip -9n: header $header"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns on $page: $warnings"
  warnings=$(zcat "$file" | groff -man -ww -z 2>&1)
  [[ -z $warnings ]] || fail "groff warns on $page: $warnings"
  [[ $(zcat "$file" | grep -c '^\.SH EXIT STATUS') -eq 1 ]] || fail "$page has no EXIT STATUS"
done
commands=$("$field" --help | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p')
names=$(echo print | "$field" | cut -d' ' -f1)
[[ $(wc -w <<<"$commands") -ge 5 && $(wc -w <<<"$names") -ge 12 ]] || fail "rallo-field lists too little: $commands $names"
page=$(zcat "$dir/rallo-field.6.gz" 2>/dev/null)
for word in $commands $names --help --version; do
  grep -qF -- "${word//-/\\-}" <<<"$page" || fail "rallo-field.6 does not name $word"
done
[[ $failures -eq 0 ]] && echo "manual pages: present, gzip -9n, and render without warnings"
exit $((failures > 0))
