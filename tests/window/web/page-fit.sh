#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# The page's field layout against the core's table, under node:
#   page-fit.sh SOURCE_DIR
set -eu
source "$(dirname "$0")/../../support/needs.sh"
needs node
exec node "$(dirname "$0")/page-fit.js" "$1/window/web/Page.js" "$1/tests/window/core/FitClientCases.inc"
