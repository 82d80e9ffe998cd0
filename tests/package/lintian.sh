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
needs lintian dpkg-deb
[[ -f $deb ]] || { echo "no such package: $deb" >&2; exit 2; }
# A package without a home page (none is public yet) has metadata that
# AppStream 1.0 finds wanting for that alone; lintian names no reason, so its
# AppStream tag is left out there (where this lintian has the tag: Debian 12's
# has not). installed-files.sh validates the same metadata, failing on
# anything else.
suppressed=()
if [[ -z $(dpkg-deb -f "$deb" Homepage) ]] &&
  lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
  suppressed=(--suppress-tags appstream-metadata-validation-failed)
  echo "no home page in the package: lintian's AppStream tag left to installed-files.sh"
fi
# lintian warns on stderr when run as root, as CI does; that is no finding.
report=$(lintian --pedantic --display-info "${suppressed[@]}" --fail-on error,warning "$deb" 2>/dev/null) &&
  status=0 || status=$?
[[ -n $report ]] && echo "$report"
if [[ $status -ne 0 ]]; then
  echo "FAIL: lintian reports an error or a warning on $deb (status $status)" >&2
  exit 1
fi
echo "lintian --pedantic: no error and no warning"
