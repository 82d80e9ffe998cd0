#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Every source file states its copyright and licence as REUSE asks: runs
# `reuse lint` on a copy of the files tests/source-files.sh lists, so that
# neither a build folder in the tree nor a distribution's debian/ counts.
#   follows-reuse.sh SOURCE_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/support/needs.sh"
needs reuse
listed=$("$here/source-files.sh" "$1")
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$1" -cf - --verbatim-files-from -T - <<<"$listed" | tar -C "$copy" -xf -
reuse --root "$copy" lint
