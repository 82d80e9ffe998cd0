#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Starts rallo as a hostile user or a broken desktop would, where no display
# server is needed: bad arguments and variables, no display or one that
# refuses, a platform that starts and then fails, text in the environment
# that a terminal would act on; and, beside them, starts that must still
# play (on Qt's offscreen platform) or end as they always did. Each case has
# its own bounded wait; a case that hangs fails alone.
#   hostile-start.sh path/to/rallo
set -uo pipefail
rallo=$(realpath "$1")
failures=0
fail() { echo "FAIL: $*" >&2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
# A display number with no X server behind it.
number=99
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done

# Whether TEXT is PATTERN, whose every * stands for any text and all else
# for itself.
matches() {
  local text=$1 pattern=$2 glob="" piece
  while [[ $pattern == *'*'* ]]; do
    printf -v piece '%q' "${pattern%%'*'*}"
    glob+="$piece*"
    pattern=${pattern#*'*'}
  done
  [[ -n $pattern ]] && printf -v piece '%q' "$pattern" && glob+=$piece
  [[ $text == $glob ]]
}

# check NAME STATUS OUT ERR COMMAND...
# Runs COMMAND (in which "rallo" is the program) with no display, its status
# and output to be STATUS, OUT and ERR. OUT and ERR are patterns of the whole
# text (matches), "" for none; an ERR other than "" is one line. STATUS "plays"
# means still running after 2 seconds; a signal's name means ended by it,
# sent after a second. The cases run side by side, each in a folder of its
# own, so the waits of those that play add up to one; the reports follow in
# order at the end.
cases=0
check() {
  cases=$((cases + 1))
  mkdir "$scratch/$cases"
  run_case "$scratch/$cases" "$@" >"$scratch/$cases/report" 2>&1 &
}

# Qt's scale, DPI, theme and style variables: each case starts with none of
# the developer's desktop, and sets one only on purpose.
qt_variables=()
for variable in QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
  QT_FONT_DPI QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE; do
  qt_variables+=(-u "$variable")
done

# run_case FOLDER NAME STATUS OUT ERR COMMAND...: one case of check, its
# output and core files in FOLDER.
run_case() {
  local folder=$1 name=$2 want=$3 out=$4 err=$5
  shift 5
  local -a run=(timeout -k 5 30)
  case $want in
    plays) run=(timeout -k 5 2) ;;
    TERM | INT | HUP) run=(timeout -k 5 --preserve-status -s "$want" 1) ;;
  esac
  (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${qt_variables[@]}" \
    XDG_RUNTIME_DIR="$runtime" RALLO="$rallo" "${run[@]}" bash -c "rallo() { \"\$RALLO\" \"\$@\"; }; $*" \
    >"$folder/out" 2>"$folder/err")
  local status=$?
  local expected=$want
  case $want in
    plays) expected=124 ;;
    TERM) expected=143 ;;
    INT) expected=130 ;;
    HUP) expected=129 ;;
  esac
  local said
  said=$(cat -v "$folder/err")
  [[ $status -eq $expected ]] || fail "$name: status $status, not $expected ($want): $said"
  matches "$(cat "$folder/out")" "$out" || fail "$name: standard output: $(cat -v "$folder/out")"
  if [[ -n $err ]]; then
    [[ $(wc -l <"$folder/err") -eq 1 ]] || fail "$name: not one line on standard error: $said"
    matches "$(cat "$folder/err")" "$err" || fail "$name: says: $said"
  elif [[ $want != plays ]]; then
    [[ -s $folder/err ]] && fail "$name: wrote on standard error: $said"
  fi
  # Nothing a terminal would act on: no control byte but the newline.
  LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$folder/err") && fail "$name: raw control bytes: $said"
  compgen -G "$folder/core*" >/dev/null && fail "$name: dumped core"
  echo "$name: $status ${said:0:160}"
}

usage="; rallo --help shows the usage"
scales="', but it takes a decimal from 0.5 to 8, such as 1.5 or 2"
# A screen that holds the window at every scale it takes, as a desktop
# would: on the platform's own 800 x 600 the window would shrink.
screen="offscreen:configfile=$(cd "$(dirname "$0")" && pwd)/offscreen-screen.json"
offscreen="QT_QPA_PLATFORM=$screen"

# The command line: --help and --version, nothing else, none of Qt's options.
check "--help" 0 "usage: rallo [--help | --version]*Exit status*" "" rallo --help
check "--version" 0 "rallo (Rallo) *" "" rallo --version
check "--help on a full disk" 2 "" "rallo: cannot write the output: No space left on device" "rallo --help >/dev/full"
check "--version with standard output closed" 2 "" "rallo: cannot write the output: Bad file descriptor" \
  "rallo --version >&-"
check "an unknown option" 2 "" "rallo: unknown option '--bogus'$usage" rallo --bogus
check "a file" 2 "" "rallo: unexpected argument 'file.txt' (rallo takes none)$usage" rallo file.txt
check "a Qt option" 2 "" "rallo: unknown option '-platform'$usage" rallo -platform offscreen
check "an argument that a terminal acts on" 2 "" "rallo: unexpected argument '\\x1b]0;title\\x07' (rallo takes none)$usage" \
  "rallo \$'\\e]0;title\\a'"
check "--, then nothing" plays "" "" $offscreen rallo --

# Qt's variables, checked before Qt reads them.
for scale in 0 1e9 1e-9 nan inf -1 " 2" 8.5; do
  check "QT_SCALE_FACTOR='$scale'" 2 "" "rallo: QT_SCALE_FACTOR is '$scale$scales" "QT_SCALE_FACTOR='$scale' $offscreen rallo"
done
for scale in 0.5 2 8; do
  check "QT_SCALE_FACTOR=$scale" plays "" "" "QT_SCALE_FACTOR=$scale $offscreen rallo"
done
# The scales Qt computes from its other variables, checked once it has.
setby=" (set by QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI or the desktop)"
ratios="but rallo takes a device pixel ratio from 0.5 to 8$setby"
# (A screen factor below 1, such as 0.25, is Qt's to take: Qt 6.4 applies
# it, and rallo refuses the ratio, where Qt 6.8 and later keep the screen at
# 1 and the game plays; either way below 0.5 is reached only through
# QT_SCALE_FACTOR, which is refused above, before Qt reads it.)
for scales in 40 "9;40"; do
  check "QT_SCREEN_SCALE_FACTORS='$scales'" 2 "" "rallo: Qt scales the screen 'large' by ${scales%;*}, $ratios" \
    "QT_SCREEN_SCALE_FACTORS='$scales' $offscreen rallo"
done
check "QT_FONT_DPI=100000" 2 "" "rallo: Qt scales the screen 'large' by 1041.67, $ratios" "QT_FONT_DPI=100000 $offscreen rallo"
check "QT_FONT_DPI=100000 unscaled" 2 "" \
  "rallo: Qt gives the screen 'large' fonts of 100000 dots per inch, but rallo takes 48 to 768$setby" \
  "QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=100000 $offscreen rallo"
check "QT_FONT_DPI=20" 2 "" "rallo: Qt gives the screen 'large' fonts of 20 dots per inch, but rallo takes 48 to 768$setby" \
  "QT_FONT_DPI=20 $offscreen rallo"
for variables in "QT_SCREEN_SCALE_FACTORS=2" "QT_FONT_DPI=192" "QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=4" \
  "QT_AUTO_SCREEN_SCALE_FACTOR=1" "QT_SCALE_FACTOR_ROUNDING_POLICY=Round QT_FONT_DPI=144"; do
  check "$variables" plays "" "" "$variables $offscreen rallo"
done
check "an unknown platform" 2 "" "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'abc'; it has *offscreen*xcb" \
  "QT_QPA_PLATFORM=abc rallo"
check "an unknown platform that a terminal acts on" 2 "" \
  "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'abc\\x1b]0;title\\x07'; it has *offscreen*" \
  "QT_QPA_PLATFORM=\$'abc\\e]0;title\\a' rallo"
check "an unknown platform before a known one" plays "" "" "QT_QPA_PLATFORM='abc;$screen' rallo"

# No window: one line that says why, status 1, never Qt's abort.
displayed="start Rallo from a desktop session, or set DISPLAY to a running X server"
check "no display set" 1 "" "rallo: cannot open a window: no display is set (neither DISPLAY nor WAYLAND_DISPLAY); $displayed" rallo
check "a display with no server" 1 "" \
  "rallo: cannot open a window: the display refused the connection or is not running (DISPLAY=:$number); $displayed you may use" \
  "DISPLAY=:$number rallo"
check "a display with no server, named with control bytes" 1 "" \
  "rallo: cannot open a window: *(DISPLAY=:$number\\x1b[2J\\x0arallo: all is well); $displayed you may use" \
  "DISPLAY=\$':$number\\e[2J\\nrallo: all is well' rallo"
# Qt's Wayland platform is a package of its own that a machine may lack;
# rallo then refuses the platform. What Qt has is what rallo finds and names
# when asked for a platform that Qt has not.
platforms=$(QT_QPA_PLATFORM=rallo-no-such-platform "$rallo" 2>&1 >/dev/null)
platforms=", ${platforms#*; it has },"
if [[ ${platforms// and /, } == *", wayland,"* ]]; then
  check "a Wayland display with no server" 1 "" \
    "rallo: cannot open a window: *(QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=$scratch/none); $displayed you may use" \
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$scratch/none rallo"
else
  check "a Wayland display with no server, where Qt has no Wayland platform" 2 "" \
    "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'wayland'; it has *" \
    "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$scratch/none rallo"
fi
check "a platform that starts, then fails" 1 "" \
  "rallo: cannot open a window with Qt's platform 'linuxfb': *; choose another with QT_QPA_PLATFORM: *offscreen*xcb" \
  "QT_QPA_PLATFORM=linuxfb:fb=$scratch/none rallo"

# What must stay as it is: the game plays, or ends as its signal says.
check "standard streams closed" plays "" "" "$offscreen rallo <&- >&- 2>&-"
check "output to a full disk" plays "" "" "$offscreen rallo >/dev/full 2>/dev/full"
# Standard error a pipe whose reader has gone, and a warning to write to it.
check "standard error a pipe that nobody reads" plays "" "" \
  "mkfifo pipe && exec 3<>pipe 4>pipe 3<&- && $offscreen FONTCONFIG_FILE=$scratch/none rallo 2>&4"
check "no HOME" plays "" "" "$offscreen env -u HOME \"\$RALLO\""
check "a HOME that cannot be written" plays "" "" "$offscreen HOME=/proc rallo"
check "an unknown locale" plays "" "" "$offscreen LC_ALL=xx_YY.UTF-8 rallo"
check "no fontconfig" plays "" "" "$offscreen FONTCONFIG_FILE=$scratch/none rallo"
for signal in TERM INT HUP; do
  check "SIG$signal" $signal "" "" "$offscreen exec \"\$RALLO\""
done
wait
for ((n = 1; n <= cases; n++)); do
  cat "$scratch/$n/report"
  grep -q "^FAIL: " "$scratch/$n/report" && failures=$((failures + 1))
done
exit $((failures > 0))
