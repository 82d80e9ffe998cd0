#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# The window core is standard C++ on the rules and the text helpers alone: its
# files include only standard headers (all lower case, no extension) and the
# project's own game/, text/ and window/core/ headers, and use no compiler
# extension. (That it names no toolkit either, in an include or elsewhere,
# is tests/toolkit-free.sh's check.)
#   standard-core.sh WINDOW_CORE_DIR
set -u
core=$1
status=0
if grep -rnE '#\s*include' "$core" | grep -vE '#\s*include\s*(<[a-z_]+>|"(game|text|window/core)/[A-Za-z]+\.h")'; then
  echo "a window core file includes a header that is neither standard nor the rules', the text helpers' or the core's"; status=1
fi
if grep -rnE '__builtin|__attribute__|__declspec|__asm' "$core"; then
  echo "a window core file uses a compiler extension"; status=1
fi
exit $status
