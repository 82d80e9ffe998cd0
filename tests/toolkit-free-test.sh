#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# tests/toolkit-free.sh fails on a file that names a toolkit, its variables
# or its API, in code, a string or a comment (each fault below was once in
# the window core), and passes the words the core may use:
#   toolkit-free-test.sh
set -uo pipefail
check=$(dirname "$0")/toolkit-free.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
caught=(
  'inline constexpr SchemeColour Background{7, {0, 0, 0}};  // COLOR_MENUTEXT'
  'const char* platform;  // QT_QPA_PLATFORM'
  '"  QT_NO_GLIB, QT_XCB_NO_MITSHM\n"'
  '// the button'"'"'s bit value, as Qt has it'
  '// Qt6 draws in logical pixels'
  'QString text;'
  'qputenv("A", "1");'
  '// drawn with Win32'"'"'s GDI'
  'HWND window;'
  'case WM_PAINT:'
  'GetSysColor(index);'
  '// the longest period (USER_TIMER_MAXIMUM)'
  '#include <emscripten.h>'
  'EM_ASM({});'
  'SDL_Event event;'
  'gtk_init(nullptr, nullptr);'
  '// the Wayland client'"'"'s event thread'
  'std::getenv("WAYLAND_DISPLAY");'
)
passes=(
  '// as a Windows timer does'
  'QuotedText(name);'
  '// a browser'"'"'s CSS pixels, the display server, the platform'"'"'s toolkit'
  'inline constexpr SchemeColour Background{SchemeRole::MenuText, {0, 0, 0}};'
)
run() {
  rm -rf "$scratch/core" && mkdir "$scratch/core" && printf '%s\n' "$1" >"$scratch/core/File.h"
  "$check" "$scratch/core" >/dev/null
}
for line in "${caught[@]}"; do
  run "$line"
  [[ $? -eq 1 ]] || { echo "FAIL: not caught: $line" >&2; failures=$((failures + 1)); }
done
for line in "${passes[@]}"; do
  run "$line" || { echo "FAIL: refused: $line" >&2; failures=$((failures + 1)); }
done
"$check" "$scratch/none" >/dev/null
[[ $? -eq 2 ]] || { echo "FAIL: a missing folder is not an error" >&2; failures=$((failures + 1)); }
# A program readelf cannot read is no toolkit-free one.
printf 'MZ\n' >"$scratch/program.exe"
"$check" "$scratch/program.exe" >/dev/null
[[ $? -eq 2 ]] || { echo "FAIL: a program that is no ELF file passed" >&2; failures=$((failures + 1)); }
[[ $failures -eq 0 ]] && echo "toolkit-free.sh: ${#caught[@]} faults caught, ${#passes[@]} plain lines passed"
exit $((failures > 0))
