#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# scripts/run-game starts the program its build makes: run from a copy of
# the scripts, with the installing and the building stubbed out, over a game
# build folder laid out as this build's is (PROGRAM in BUILD_DIR), it must
# start the stand-in put where the build puts rallo:
#   run-game.sh SOURCE_DIR BUILD_DIR PROGRAM
set -euo pipefail
source=$1 build=$(realpath "$2") program=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/scripts" "$scratch/bin"
cp "$source/scripts/run-game" "$scratch/scripts/"
printf '#!/bin/sh\nexit 0\n' | tee "$scratch/scripts/install-deps" >"$scratch/bin/cmake"
chmod +x "$scratch/scripts/install-deps" "$scratch/bin/cmake"
where=$scratch/build/game/$(realpath --relative-to="$build" "$program")
mkdir -p "$(dirname "$where")"
printf '#!/bin/sh\necho "the game started"\n' >"$where"
chmod +x "$where"

said=$(PATH=$scratch/bin:$PATH "$scratch/scripts/run-game" 2>&1) || true
if [[ $said != "the game started" ]]; then
  echo "FAIL: scripts/run-game did not start build/game/${where#"$scratch/build/game/"}: $said" >&2
  exit 1
fi
echo "scripts/run-game starts build/game/${where#"$scratch/build/game/"}"
