#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Runs Debian's package checks on the .deb: lintian, pedantic tags included,
# must report no error and no warning. It lists every tag it reports,
# information tags too:
#   lintian.sh path/to/rallo_VERSION_ARCH.deb
set -euo pipefail
deb=$1
source "$(dirname "$0")/../support/needs.sh"
needs lintian
[[ -f $deb ]] || { echo "no such package: $deb" >&2; exit 2; }
# lintian warns on stderr when run as root, as CI does; that is no finding.
report=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>/dev/null) && status=0 || status=$?
[[ -n $report ]] && echo "$report"
if [[ $status -ne 0 ]]; then
  echo "FAIL: lintian reports an error or a warning on $deb (status $status)" >&2
  exit 1
fi
echo "lintian --pedantic: no error and no warning"
