#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# What stands on the standard library alone knows no toolkit: no file of a
# FOLDER names one, its variables or its API, in code, in a string or in a
# comment (Qt and its QT_ variables and Q classes, Win32 and its handles,
# messages, system colours and constants, emscripten, SDL, GTK, X11,
# Wayland), and no PROGRAM links a toolkit's library. Such code speaks of
# "the platform", "a front end" and "the toolkit"; what is one toolkit's
# belongs in its front end, window/<platform>/.
#   toolkit-free.sh PATH...   (each a FOLDER to read or a PROGRAM to inspect)
set -u
names='\bQt([0-9]|\b)|\bQT_|\bQ_[A-Z]|\bQ[A-Z][a-z]|\bq[A-Z][a-z]|\bqputenv\b'
names+='|\bWin32\b|\bWINAPI\b|\bHWND\b|\bHDC\b|\bHINSTANCE\b|\b[WL]PARAM\b|\bLRESULT\b|\bWM_[A-Z]|\bCOLOR_[A-Z]'
names+='|\bGetSysColor|\bGetDeviceCaps\b|\bLOGPIXELS|\bUSER_[A-Z]|\bwindows\.h\b'
names+='|[Ee]mscripten|\bEMSCRIPTEN|\bEM_[A-Z]|\bSDL'
names+='|\bGTK|\bGtk|\bgtk_|\bGdk|\bgdk_|\bGLib\b|\bxcb|\bXCB_|\bXlib\b|\bX11\b|\bWayland\b|\bWAYLAND_|\bwl_[a-z]'
libraries='qt|sdl|gtk|gdk|glib|x11|xcb|wayland'
status=0
for path in "$@"; do
  if [[ -d $path ]]; then
    if grep -rnE "$names" "$path"; then
      echo "$path names a toolkit, its variables or its API (above)"; status=1
    fi
  elif [[ -f $path ]]; then
    if ! dynamic=$(readelf -d "$path" 2>&1); then
      echo "readelf cannot read $path: $dynamic"; status=2
    elif grep -iE "NEEDED.*($libraries)" <<<"$dynamic"; then
      echo "$path links a toolkit's library"; status=1
    fi
  else
    echo "no folder or program $path"; status=2
  fi
done
exit $status
