#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch root as a home install does and packages it
# as a .deb, then checks where every file lands (the programs in bin/ at home,
# in /usr/games in the package), that the desktop entry and the metadata
# validate, and that the name, version and description agree everywhere:
#   installed-files.sh BUILD_DIR APP_ID NAME VERSION DESCRIPTION_FILE
set -euo pipefail
build=$1 id=$2 name=$3 version=$4 description=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$scratch/root" >/dev/null
root=$scratch/root
sizes=(16 32 48 64 128 256)
programs=(rallo rallo-field)
expected=("${programs[@]/#/bin/}" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/doc/rallo/copyright share/doc/rallo/changelog.gz share/man/man6/rallo.6.gz share/man/man6/rallo-field.6.gz)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do [[ -f $root/$file ]] || fail "not installed: $file"; done
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[[ -z $extra ]] || fail "installed but not expected: $extra"

for size in "${sizes[@]}"; do
  kind=$(file -b "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "${size} px icon is: $kind"
done

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
entry() { sed -n "s/^$1=//p" "$root/share/applications/$id.desktop"; }
[[ $(entry Name) == "$name" ]] || fail "desktop Name is $(entry Name)"
[[ $(entry Icon) == "$id" ]] || fail "desktop Icon is $(entry Icon)"
[[ $(entry Exec) == "$root/bin/rallo" && -x $(entry Exec) ]] || fail "desktop Exec $(entry Exec) is not the installed rallo"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" || fail "metadata release is not $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/share/metainfo/$id.metainfo.xml" ||
  fail "metadata does not launch $id.desktop"
for licence in metadata_license project_license; do
  grep -q "<$licence>MIT</$licence>" "$root/share/metainfo/$id.metainfo.xml" || fail "metadata $licence is not MIT"
done
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
wanted=$(words <"$description")
metadata=$(sed -n '/<description>/,/<\/description>/p' "$root/share/metainfo/$id.metainfo.xml" | sed 's/<[^>]*>//g' | words)
[[ $metadata == "$wanted" ]] || fail "metadata description is: $metadata"
[[ $(zcat "$root/share/doc/rallo/changelog.gz" | head -1) == "rallo ($version) "* ]] ||
  fail "the changelog does not start with $version"
copyright=$root/share/doc/rallo/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" &&
  grep -qx "License: MIT" "$copyright" && grep -q "^ Permission is hereby granted" "$copyright" ||
  fail "the copyright file is not the MIT licence in Debian's format"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail cpack; }
deb=$(find "$scratch/deb" -maxdepth 1 -name "rallo_${version}_*.deb")
if [[ -z $deb ]]; then
  fail "no rallo_${version}_*.deb"
else
  listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
  for file in "${expected[@]/#bin\//games/}"; do
    grep -qxF "usr/$file" <<<"$listed" || fail "not in the package: /usr/$file"
  done
  ! grep -q '^usr/bin/' <<<"$listed" || fail "programs in /usr/bin, not /usr/games"
  exec=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$id.desktop" | sed -n 's/^Exec=//p')
  [[ $exec == /usr/games/rallo ]] || fail "the package's desktop Exec is $exec, not /usr/games/rallo"
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is $(dpkg-deb -f "$deb" Version)"
  [[ $(dpkg-deb -f "$deb" Maintainer) == *"<"*"@"*">" ]] || fail "no maintainer address"
  summary=$(dpkg-deb -f "$deb" Description | head -1)
  [[ $summary != [Aa]" "* && $summary != [Aa]n" "* && $summary != [Tt]he" "* ]] || fail "the summary starts with an article: $summary"
  long=$(dpkg-deb -f "$deb" Description | tail -n +2 | sed 's/^ \.$//' | words)
  [[ $long == "$wanted" ]] || fail "package description is: $long"
  depends=$(dpkg-deb -f "$deb" Depends)
  for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-dejavu-core; do
    grep -q "\b$package\b" <<<"$depends" || fail "$package is not among the dependencies: $depends"
  done
fi
[[ $failures -eq 0 ]] && echo "installed files, desktop entry, metadata and package: all as expected"
exit $((failures > 0))
