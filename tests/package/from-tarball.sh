#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Builds Rallo as a distribution does, from the release tarball of HEAD
# (scripts/make-tarball) unpacked outside any git checkout, and runs its
# tests:
# - as an unprivileged user (as root, the system user rallo-build, made here
#   if missing), with the build folder inside the source tree (where dh and
#   rpmbuild put it), configured as dh_auto_configure does, with the flags of
#   dpkg-buildflags, link-time optimisation included, and a debian/ folder
#   beside the sources that the source checks must pass over;
# - with made-up addresses for the project, which must reach the metadata and
#   the package;
# then runs CTest twice: with every tool there, where every test must pass
# but those on a display server (the x11 and wayland tiers, which a build
# machine seldom has and scripts/run-tests runs on the same tree in its ci
# and asan builds), and with a PATH that hides the optional tools, where the
# tests that need them must be skipped and every other one pass. It also checks the time a
# release build of the tarball takes its timestamps from: the newest
# CHANGELOG entry's.
#   from-tarball.sh
set -euo pipefail
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
source "$repo/tests/support/needs.sh"
needs dpkg-buildflags dpkg-architecture dpkg-parsechangelog setpriv
# The optional tools, which the second run hides, and the tests that need
# them: besides these, every test on a display server (labelled x11 or
# wayland).
hidden=(Xvfb openbox xprop xdotool sway swaymsg clang-format reuse desktop-file-validate appstreamcli file man groff
  lintian debootstrap git)
skipped_without_them=(FollowsReuse InstalledAsADesktopApplication ManualPagesRender SourcesAreFormatted)
# The builder's PATH, a build machine's, without the caller's own folders.
system=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

work=$(mktemp -d /tmp/rallo-tarball.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
tarball=$("$repo/scripts/make-tarball" "$work")
tar -C "$work" -xf "$tarball"
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'rallo-*')
if git -C "$source" rev-parse 2>/dev/null; then
  echo "FAIL: $source is inside a git checkout" >&2
  exit 1
fi
# A distribution's packaging beside the sources: neither formatted nor
# licensed as the project's own files are.
mkdir "$source/debian"
printf 'int  main( ) {return 0;}\n' >"$source/debian/patch-helper.cpp"
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' >"$source/debian/rules"

as_user=()
if [[ $(id -u) -eq 0 ]]; then
  id rallo-build >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin rallo-build
  as_user=(setpriv "--reuid=$(id -u rallo-build)" "--regid=$(id -g rallo-build)" --init-groups)
fi
mkdir "$work/home"
[[ ${#as_user[@]} -eq 0 ]] || chown -R rallo-build:rallo-build "$work"

# As dh_auto_configure runs CMake: the flags of dpkg-buildflags (CMake reads
# no CPPFLAGS, so debhelper adds them to CXXFLAGS), the build folder
# obj-TRIPLET inside the source tree, its install folders and build type.
# A distribution builds without -Werror; this check adds it, so that a
# warning in a distribution's build log fails here.
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
build=obj-$triplet
flags=$(cd "$source" && DEB_BUILD_MAINT_OPTIONS=optimize=+lto dpkg-buildflags --export=sh)
configure=(cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_SYSCONFDIR=/etc
  -DCMAKE_INSTALL_LOCALSTATEDIR=/var -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  -DFETCHCONTENT_FULLY_DISCONNECTED=ON -DCMAKE_INSTALL_RUNSTATEDIR=/run -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
  "-DCMAKE_INSTALL_LIBDIR=lib/$triplet" -DRALLO_WERROR=ON
  -DRALLO_HOMEPAGE_URL=https://rallo.example/ "-DRALLO_BUGTRACKER_URL=https://rallo.example/bugs?state=open&sort=new"
  -DRALLO_REPOSITORY_URL=https://rallo.example/source)
# Runs a command in the unpacked sources as the builder, with the flags.
as_builder() {
  (cd "$source" && env HOME="$work/home" PATH="$system" "${as_user[@]}" bash -c "$flags
    export CXXFLAGS=\"\$CXXFLAGS \$CPPFLAGS\"
    \"\$@\"" builder "$@")
}
log=$work/build.log
if ! as_builder "${configure[@]}" >"$log" 2>&1 || ! as_builder cmake --build "$build" >>"$log" 2>&1; then
  tail -40 "$log" >&2
  echo "FAIL: the build from the tarball failed" >&2
  exit 1
fi
echo "built $(basename "$tarball") in $build with: $(grep -m1 '^export CXXFLAGS' <<<"$flags")"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs CTest as the builder with PATH $1, without the tests labelled as $2
# matches where $2 is not empty, and compares the tests it skipped with the
# rest of the arguments; every other test must pass.
tests_skip() {
  local path=$1 output status skipped
  local leave_out=(${2:+-LE "$2"})
  shift 2
  output=$work/ctest-$#.log
  as_builder env PATH="$path" ctest --test-dir "$build" --output-on-failure "${leave_out[@]}" >"$output" 2>&1 &&
    status=0 || status=$?
  skipped=$(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$output" | sort | tr '\n' ' ')
  grep -E 'tests passed|tests failed' "$output" | tail -1
  if [[ $status -ne 0 ]]; then
    grep -vE '^ *(Start|[0-9]+/[0-9]+ Test) ' "$output" | tail -80 >&2
    fail "a test failed with PATH=$path"
  fi
  [[ $skipped == "$(for test in "$@"; do echo "$test"; done | sort | tr '\n' ' ')" ]] ||
    fail "skipped: '${skipped}', not as expected: '$*'"
}

tests_skip "$system" '^(x11|wayland)$'
# Every program on it but the optional tools, through links.
tools=$work/tools
mkdir "$tools"
IFS=: read -ra folders <<<"$system"
for folder in "${folders[@]}"; do
  for program in "$folder"/*; do
    name=${program##*/}
    [[ -x $program && ! -d $program && ! -e $tools/$name ]] || continue
    printf '%s\n' "${hidden[@]}" | grep -qxF "$name" || ln -s "$program" "$tools/$name"
  done
done
mapfile -t on_a_display < <(ctest --test-dir "$source/$build" -N -L '^(x11|wayland)$' | sed -n 's/^ *Test *#[0-9]*: //p')
[[ ${#on_a_display[@]} -gt 0 ]] || fail "no test labelled x11 or wayland"
tests_skip "$tools" "" "${skipped_without_them[@]}" "${on_a_display[@]}"

# A release build outside git takes its time from CHANGELOG.
epoch=$(cd "$source" && env -u SOURCE_DATE_EPOCH PATH="$tools" scripts/source-date-epoch) || epoch="nothing"
[[ $epoch == $(dpkg-parsechangelog -l "$source/CHANGELOG" -STimestamp) ]] ||
  fail "scripts/source-date-epoch in the tarball gives $epoch, not the newest CHANGELOG entry's time"
[[ $failures -eq 0 ]] && echo "the tarball builds and passes its tests as a distribution builds it"
exit $((failures > 0))
