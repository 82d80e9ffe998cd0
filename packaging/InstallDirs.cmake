# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Where a native build installs: GNUInstallDirs' folders, the documentation
# in CMAKE_INSTALL_DOCDIR (DATAROOTDIR/doc/rallo unless given), and the
# programs in RALLO_INSTALL_PROGRAMDIR. Left empty, as it is by default, that
# is games under the system prefixes /usr and /usr/local, where Debian keeps
# games, and CMAKE_INSTALL_BINDIR under any other (a home install's ~/.local,
# say); a CMAKE_INSTALL_BINDIR given at the first configure is taken for it,
# so that -DCMAKE_INSTALL_BINDIR=bin puts the programs in /usr/bin, as Fedora
# and Arch have them. Include this before anything includes GNUInstallDirs:
# in a build folder's first configure (no CMakeCache.txt yet), a
# CMAKE_INSTALL_BINDIR in the cache then was given on the command line.
if(NOT EXISTS "${CMAKE_BINARY_DIR}/CMakeCache.txt" AND DEFINED CACHE{CMAKE_INSTALL_BINDIR})
  set(programdir_given "${CMAKE_INSTALL_BINDIR}")
else()
  set(programdir_given "")
endif()
set(RALLO_INSTALL_PROGRAMDIR "${programdir_given}" CACHE STRING
  "Where the programs install, under the prefix unless absolute (empty: games under /usr and /usr/local, CMAKE_INSTALL_BINDIR elsewhere)")
include(GNUInstallDirs)
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/rallo")
endif()

# The prefix is known only at install time (cmake --install --prefix), so
# the programs' folder is settled there: RALLO_PROGRAM_DIR, relative to the
# prefix, for install(TARGETS), and RALLO_PROGRAM_PATH, absolute, for what
# names the programs. An absolute folder must lie under the prefix.
install(CODE "set(RALLO_PROGRAM_DIR \"${RALLO_INSTALL_PROGRAMDIR}\")
  set(RALLO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
  if(RALLO_PROGRAM_DIR STREQUAL "")
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
      set(RALLO_PROGRAM_DIR games)
    else()
      set(RALLO_PROGRAM_DIR "${RALLO_BINDIR}")
    endif()
  endif()
  cmake_path(ABSOLUTE_PATH RALLO_PROGRAM_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
    OUTPUT_VARIABLE RALLO_PROGRAM_PATH)
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${RALLO_PROGRAM_PATH}" NORMALIZE under_prefix)
  if(NOT under_prefix)
    message(FATAL_ERROR "The programs' folder ${RALLO_PROGRAM_PATH} is not under the prefix "
      "${CMAKE_INSTALL_PREFIX}: give RALLO_INSTALL_PROGRAMDIR (or CMAKE_INSTALL_BINDIR) under it")
  endif()
  cmake_path(RELATIVE_PATH RALLO_PROGRAM_PATH BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
    OUTPUT_VARIABLE RALLO_PROGRAM_DIR)
]])
