#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# scripts/install-deps test installs all that scripts/run-tests needs: every
# package that another group installs, but the benchmarks'. Each group is
# asked for on a machine that seems to have nothing, with dpkg, apt-get,
# apt-cache and sudo stubbed out so that nothing is installed: what it would
# install is what it hands apt-get. A package that the release does not
# have (the stub apt-cache lists no version of those named in
# RALLO_STUB_LACKING) is named and left out, and the rest installed; in
# any other group it fails the group, and nothing is installed.
#   install-deps.sh SOURCE_DIR
set -euo pipefail
script=$1/scripts/install-deps
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/dpkg"
printf '#!/bin/sh\nexec "$@"\n' >"$scratch/bin/sudo"
cat >"$scratch/bin/apt-get" <<STUB
#!/bin/sh
for word in "\$@"; do [ "\$word" = install ] && found=1; done
[ -z "\${found:-}" ] || printf '%s\n' "\$@" | grep -v '^-' | grep -vx -e install -e DPkg::Lock::Timeout=600 \
  >"$scratch/wanted"
STUB
# As apt-cache madison answers: a line for each version of a package the
# release has, nothing for one it lacks.
cat >"$scratch/bin/apt-cache" <<'STUB'
#!/bin/sh
[ "$1" = madison ] || exit 100
case " ${RALLO_STUB_LACKING:-} " in
  *" $2 "*) ;;
  *) printf '%s | 1.0-1 | http://deb.debian.org/debian stable/main amd64 Packages\n' "$2" ;;
esac
STUB
chmod +x "$scratch/bin/"*

# The packages a group installs, one a line, sorted.
wanted() {
  rm -f "$scratch/wanted"
  PATH=$scratch/bin:$PATH "$script" "$1" >/dev/null || { echo "FAIL: install-deps $1 failed" >&2; exit 1; }
  sort -u "$scratch/wanted"
}

all=$(wanted test)
failures=0
for group in game package win32 web browsers fuzz cross; do
  lacking=$(comm -13 <(echo "$all") <(wanted "$group") | tr '\n' ' ')
  if [[ -n $lacking ]]; then
    echo "FAIL: install-deps test lacks what install-deps $group installs: $lacking" >&2
    failures=$((failures + 1))
  fi
done

# What the release lacks, one known package and one it has never heard of.
export RALLO_STUB_LACKING="wine wine32:i386"
output=$(PATH=$scratch/bin:$PATH "$script" test 2>&1 >/dev/null) ||
  { echo "FAIL: install-deps test failed where the release lacks $RALLO_STUB_LACKING" >&2; exit 1; }
expected=$(echo "$all" | grep -vx -e wine -e wine32:i386)
if [[ $(sort -u "$scratch/wanted") != "$expected" ]]; then
  echo "FAIL: where the release lacks $RALLO_STUB_LACKING, install-deps did not install all the rest and only that" >&2
  failures=$((failures + 1))
fi
grep -qE "wine.*wine32:i386|wine32:i386.*wine" <<<"$output" ||
  { echo "FAIL: install-deps did not name what it left out: $output" >&2; failures=$((failures + 1)); }
# Anywhere but in test, a package the release lacks is an error.
rm -f "$scratch/wanted"
if output=$(RALLO_STUB_LACKING=emscripten PATH=$scratch/bin:$PATH "$script" web 2>&1 >/dev/null); then
  echo "FAIL: install-deps web succeeded where the release lacks emscripten" >&2
  failures=$((failures + 1))
fi
grep -q emscripten <<<"$output" || { echo "FAIL: install-deps web did not name emscripten: $output" >&2; failures=$((failures + 1)); }
[[ ! -e $scratch/wanted ]] || { echo "FAIL: install-deps web installed the rest all the same" >&2; failures=$((failures + 1)); }
[[ $failures -eq 0 ]] && echo "install-deps test installs $(wc -l <<<"$all") packages, every other group's but bench's"
exit $((failures > 0))
