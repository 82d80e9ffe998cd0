#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Configures a small project with cmake/Hardening.cmake, once for each kind of
# toolchain below, and checks the flags it chose: a flag that the compiler
# refuses is left out (as -fcf-protection is on arm64), PIE is left to a
# compiler that makes it by default, and _FORTIFY_SOURCE is defined only
# where neither the flags nor the compiler set a level. Each toolchain is the
# real compiler behind a wrapper that refuses or adds flags:
#   hardening.sh cmake/Hardening.cmake CXX_COMPILER
set -uo pipefail
module=$(realpath "$1") compiler=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# name | flags the compiler refuses | flags it adds | CXXFLAGS | build type | chosen | not chosen
cases=(
  "a compiler that takes every flag||-fPIE||Release|-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack|pie"
  "one that refuses -fcf-protection, as on arm64|-fcf-protection|-fPIE||Release|-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2|-fcf-protection pie"
  "no PIE by default||-fno-pie||Release|pie|"
  "a level in CXXFLAGS||-fPIE|-D_FORTIFY_SOURCE=3|Release||-D_FORTIFY_SOURCE=2"
  "a level in the build type's flags||-fPIE||Fortified||-D_FORTIFY_SOURCE=2"
  "a compiler that sets a level when optimising||-fPIE -O?:-D_FORTIFY_SOURCE=3||None||-D_FORTIFY_SOURCE=2"
)

cat >"$scratch/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
include($module)
get_directory_property(compile COMPILE_OPTIONS)
get_directory_property(link LINK_OPTIONS)
if(CMAKE_POSITION_INDEPENDENT_CODE)
  list(APPEND compile pie)
endif()
list(JOIN compile " " compile)
list(JOIN link " " link)
file(WRITE \${CMAKE_BINARY_DIR}/chosen "\${compile} \${link}")
EOF

# A compiler that refuses the flags in $1 and adds those in $2; an added
# flag written -O?:FLAG is added only when optimising.
wrapper() {
  cat <<EOF
#!/usr/bin/env bash
added=()
for argument in "\$@"; do
  for refused in $1; do
    [[ \$argument == "\$refused" ]] && { echo "error: unrecognized command-line option '\$argument'" >&2; exit 1; }
  done
done
for flag in $2; do
  if [[ \$flag == -O\?:* ]]; then
    [[ " \$* " == *" -O"[1-3s]" "* ]] && added+=("\${flag#-O?:}")
  else
    added+=("\$flag")
  fi
done
exec "$compiler" "\${added[@]}" "\$@"
EOF
}

run_case() {
  local name=$1 refuses=$2 adds=$3 flags=$4 type=$5 dir=$6
  mkdir -p "$dir"
  wrapper "$refuses" "$adds" >"$dir/c++"
  chmod +x "$dir/c++"
  CXXFLAGS=$flags cmake -S "$scratch" -B "$dir/build" -DCMAKE_CXX_COMPILER="$dir/c++" -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_CXX_FLAGS_FORTIFIED="-O2 -D_FORTIFY_SOURCE=1" >"$dir/log" 2>&1
}

index=0
for case in "${cases[@]}"; do
  IFS='|' read -r name refuses adds flags type _ _ <<<"$case"
  run_case "$name" "$refuses" "$adds" "$flags" "$type" "$scratch/$index" &
  index=$((index + 1))
done
wait

failures=0
index=0
for case in "${cases[@]}"; do
  IFS='|' read -r name _ _ _ _ wanted unwanted <<<"$case"
  dir=$scratch/$index
  index=$((index + 1))
  if [[ ! -f $dir/build/chosen ]]; then
    echo "FAIL: $name: the configure failed:" >&2
    tail -20 "$dir/log" >&2
    failures=$((failures + 1))
    continue
  fi
  # The fortification comes as a generator expression, off in Debug.
  chosen=" $(sed 's/\$<\$<NOT:\$<CONFIG:Debug>>:\([^>]*\)>/\1/g' "$dir/build/chosen") "
  for flag in $wanted; do
    [[ $chosen == *" $flag "* ]] || { echo "FAIL: $name: $flag not chosen:$chosen" >&2; failures=$((failures + 1)); }
  done
  for flag in $unwanted; do
    [[ $chosen != *" $flag "* ]] || { echo "FAIL: $name: $flag chosen:$chosen" >&2; failures=$((failures + 1)); }
  done
  echo "$name:$chosen"
done
exit $((failures > 0))
