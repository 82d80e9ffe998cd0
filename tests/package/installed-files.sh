#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Installs the build into scratch roots, as a home install (prefix ~/.local)
# and as a system one (prefix /usr, through DESTDIR), and with the desktop
# program packages it as a .deb too, then checks where every file lands (the
# programs in bin/ at home, in games/ under /usr), and with the desktop
# program (rallo, whichever front end made it) that the
# desktop entry and the metadata validate, that the name, version,
# description and the project's addresses agree everywhere:
#   installed-files.sh BUILD_DIR APP_ID NAME VERSION DESCRIPTION_FILE PROGRAM...
# PROGRAM... are the programs the build made. RALLO_HOMEPAGE_URL,
# RALLO_BUGTRACKER_URL and RALLO_REPOSITORY_URL are the addresses it was
# configured with: each one given must be in the metadata (and the home page
# in the package), each one empty must be left out.
set -euo pipefail
build=$1 id=$2 name=$3 version=$4 description=$5
shift 5
programs=("$@")
desktop=
[[ " ${programs[*]} " == *" rallo "* ]] && desktop=yes
source "$(dirname "$0")/../support/needs.sh"
needs cmake
[[ -z $desktop ]] || needs cpack dpkg-deb dpkg-shlibdeps dpkg-query readelf ldd file desktop-file-validate appstreamcli
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The packages that hold the libraries each PROGRAM links itself (as
# dpkg-shlibdeps reads them), one a line; fails on a library that no
# package holds.
#   linked_packages PROGRAM...
linked_packages() {
  local program libraries library path owner owners= status=0
  for program in "$@"; do
    libraries=$(ldd "$program")
    for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
      path=$(awk -v name="$library" '$1 == name && $2 == "=>" { print $3 }' <<<"$libraries")
      # The package's own name for the file: the library in its folder.
      owner=
      [[ -z $path ]] || owner=$(dpkg-query -S "*/$(basename "$(dirname "$path")")/$library" 2>/dev/null |
        sed -n '1s/[:,].*//p')
      if [[ -z $owner ]]; then
        echo "FAIL: $program links $library, which no installed package holds" >&2
        status=1
      fi
      owners+="$owner "
    done
  done
  tr ' ' '\n' <<<"$owners" | sort -u
  return $status
}

# Every file that is installed, and nothing else.
#   installed ROOT FILE...
installed() {
  local root=$1 file extra
  shift
  for file in "$@"; do [[ -f $root/$file ]] || fail "not installed: $file"; done
  extra=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "$@") || true)
  [[ -z $extra ]] || fail "installed but not expected: $extra"
}

sizes=(16 32 48 64 128 256)
expected=(share/doc/rallo/copyright share/doc/rallo/changelog.gz)
for program in "${programs[@]}"; do expected+=("share/man/man6/$program.6.gz"); done
if [[ -n $desktop ]]; then
  expected+=("share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml")
  for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
fi
cmake --install "$build" --prefix "$scratch/root" >/dev/null
root=$scratch/root
installed "$root" "${programs[@]/#/bin/}" "${expected[@]}"
DESTDIR=$scratch/system cmake --install "$build" --prefix /usr >/dev/null
installed "$scratch/system/usr" "${programs[@]/#/games/}" "${expected[@]}"
[[ $(zcat "$root/share/doc/rallo/changelog.gz" | sed -n 1p) == "rallo ($version) "* ]] ||
  fail "the changelog does not start with $version"
copyright=$root/share/doc/rallo/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" &&
  grep -qx "License: MIT" "$copyright" && grep -q "^ Permission is hereby granted" "$copyright" ||
  fail "the copyright file is not the MIT licence in Debian's format"
if [[ -z $desktop ]]; then
  [[ $failures -eq 0 ]] && echo "installed files: all as expected"
  exit $((failures > 0))
fi

for size in "${sizes[@]}"; do
  kind=$(file -b "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "${size} px icon is: $kind"
done

metainfo=$root/share/metainfo/$id.metainfo.xml
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
# AppStream 1.0 warns of a missing home page; a build configured without one
# (none is public yet) has none to give, so there that warning alone is let
# pass, by lowering it to a note (AppStream 0.16 neither gives it nor knows it).
validate() { appstreamcli validate --no-net --pedantic "$@" "$metainfo"; }
validate >"$scratch/appstream.log" 2>&1 ||
  { [[ -z ${RALLO_HOMEPAGE_URL:-} ]] && validate --override=url-homepage-missing=info >>"$scratch/appstream.log" 2>&1; } ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }
entry() { sed -n "s/^$1=//p" "$root/share/applications/$id.desktop"; }
[[ $(entry Name) == "$name" ]] || fail "desktop Name is $(entry Name)"
[[ $(entry Icon) == "$id" ]] || fail "desktop Icon is $(entry Icon)"
[[ $(entry Exec) == "$root/bin/rallo" && -x $(entry Exec) ]] || fail "desktop Exec $(entry Exec) is not the installed rallo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metadata release is not $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metadata does not launch $id.desktop"
for licence in metadata_license project_license; do
  grep -q "<$licence>MIT</$licence>" "$metainfo" || fail "metadata $licence is not MIT"
done
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
wanted=$(words <"$description")
metadata=$(sed -n '/<description>/,/<\/description>/p' "$metainfo" | sed 's/<[^>]*>//g' | words)
[[ $metadata == "$wanted" ]] || fail "metadata description is: $metadata"
for kind_address in "homepage ${RALLO_HOMEPAGE_URL:-}" "bugtracker ${RALLO_BUGTRACKER_URL:-}" \
  "vcs-browser ${RALLO_REPOSITORY_URL:-}"; do
  read -r kind address <<<"$kind_address"
  urls=$(sed -n "s|^ *<url type=\"$kind\">\(.*\)</url>\$|\1|p" "$metainfo" | sed 's/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g')
  [[ $urls == "$address" ]] || fail "the metadata's $kind address is '$urls', not '$address'"
done

cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail cpack; }
deb=$(find "$scratch/deb" -maxdepth 1 -name "rallo_${version}_*.deb")
if [[ -z $deb ]]; then
  fail "no rallo_${version}_*.deb"
else
  listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
  for file in "${programs[@]/#/games/}" "${expected[@]}"; do
    grep -qxF "usr/$file" <<<"$listed" || fail "not in the package: /usr/$file"
  done
  ! grep -q '^usr/bin/' <<<"$listed" || fail "programs in /usr/bin, not /usr/games"
  exec=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$id.desktop" | sed -n 's/^Exec=//p')
  [[ $exec == /usr/games/rallo ]] || fail "the package's desktop Exec is $exec, not /usr/games/rallo"
  [[ $(dpkg-deb -f "$deb" Homepage) == "${RALLO_HOMEPAGE_URL:-}" ]] ||
    fail "the package's home page is '$(dpkg-deb -f "$deb" Homepage)', not '${RALLO_HOMEPAGE_URL:-}'"
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is $(dpkg-deb -f "$deb" Version)"
  [[ $(dpkg-deb -f "$deb" Maintainer) == *"<"*"@"*">" ]] || fail "no maintainer address"
  summary=$(dpkg-deb -f "$deb" Description | sed -n 1p)
  [[ $summary != [Aa]" "* && $summary != [Aa]n" "* && $summary != [Tt]he" "* ]] || fail "the summary starts with an article: $summary"
  long=$(dpkg-deb -f "$deb" Description | tail -n +2 | sed 's/^ \.$//' | words)
  [[ $long == "$wanted" ]] || fail "package description is: $long"
  # Whichever front end made the desktop program and whichever release
  # built it, each library a program links comes from a package among the
  # dependencies, and so does the label's fallback face.
  depends=$(dpkg-deb -f "$deb" Depends)
  linked=$(linked_packages "${programs[@]/#/$root/bin/}") || fail "the programs' libraries"
  for package in $linked fonts-dejavu-core; do
    grep -qE "(^|[ ,|])${package//+/\\+}( |,|\$)" <<<"$depends" || fail "$package is not among the dependencies: $depends"
  done
fi
[[ $failures -eq 0 ]] && echo "installed files, desktop entry, metadata and package: all as expected"
exit $((failures > 0))
