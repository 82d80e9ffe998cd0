# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Writes the Debian copyright file, in Debian's machine-readable format, from
# the top LICENSE: its copyright line and its licence text, so that the
# package states the licence the sources carry in one copy.
#   rallo_debian_copyright(OUTPUT file LICENSE file NAME name CONTACT contact)
function(rallo_debian_copyright)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;LICENSE;NAME;CONTACT" "")
  file(READ ${arg_LICENSE} licence)
  set(holder)
  set(text)
  if(licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
    set(holder ${CMAKE_MATCH_1})
    # The text after the copyright line, each line indented; an empty line
    # becomes " .".
    string(REGEX REPLACE "\n\n+" "\n.\n" text "${CMAKE_MATCH_2}")
    string(REPLACE "\n" "\n " text " ${text}")
  endif()
  if(NOT holder OR NOT text)
    message(FATAL_ERROR "${arg_LICENSE} has no 'Copyright (c) ...' line followed by the licence text")
  endif()
  file(CONFIGURE OUTPUT ${arg_OUTPUT} @ONLY CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: @arg_NAME@
Upstream-Contact: @arg_CONTACT@

Files: *
Copyright: @holder@
License: MIT
@text@
]])
endfunction()
