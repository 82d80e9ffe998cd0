#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Cross-builds the rules and the field driver for another Debian architecture
# (arm64, say) with Debian's cross compiler and that architecture's
# dpkg-buildflags, CPPFLAGS with -D_FORTIFY_SOURCE=3 as Ubuntu's have them,
# and warnings as errors; checks that the driver is hardened, and runs it
# under qemu-user against the rules' model and, where NATIVE_RALLO_FIELD is
# given, against the native driver, print for print:
#   cross-build.sh ARCH [NATIVE_RALLO_FIELD]
# The build folder is build/cross-ARCH. Without qemu-user it ends after the
# build with status 77, saying the driver was not run.
set -euo pipefail
arch=$1 native=${2:-}
repo=$(cd "$(dirname "$0")/../.." && pwd -P)
source "$repo/tests/support/needs.sh"
needs dpkg-architecture dpkg-buildflags cmake readelf
triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
cpu=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
needs "$triplet-g++"
build=$repo/build/cross-$arch

flags=$(cd "$repo" && DEB_HOST_ARCH=$arch dpkg-buildflags --export=sh)
log=$build.log
(
  cd "$repo"
  eval "$flags"
  export CXXFLAGS="$CXXFLAGS ${CPPFLAGS/-D_FORTIFY_SOURCE=2/-D_FORTIFY_SOURCE=3}"
  cmake -S . -B "$build" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$cpu" \
    -DCMAKE_CXX_COMPILER="$triplet-g++" -DCMAKE_BUILD_TYPE=None -DRALLO_QT=OFF -DBUILD_TESTING=OFF -DRALLO_WERROR=ON
  cmake --build "$build"
) >"$log" 2>&1 || { tail -30 "$log" >&2; echo "FAIL: the $arch build failed (the log: $log)" >&2; exit 1; }
field=$build/tools/field/rallo-field
machine=$(readelf -h "$field" | sed -n 's/^ *Machine: *//p')
echo "built for $arch ($machine) with: $(grep -m1 '^export CXXFLAGS' <<<"$flags")"
"$repo/tests/hardened.sh" "$field" || { echo "FAIL: the $arch rallo-field is not hardened" >&2; exit 1; }

qemu=qemu-$cpu
if ! command -v "$qemu" >/dev/null; then
  echo "skipped: not installed: $qemu (qemu-user); the $arch rallo-field was built but not run" >&2
  exit 77
fi
echo "running the $arch rallo-field under $qemu"
python3 "$repo/tests/tools/field/differential_test.py" ${native:+--same-as "$native"} \
  "$qemu -L /usr/$triplet $field" 1000
