# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Compiles to WebAssembly with Debian's emscripten, whose system libraries
# ship prebuilt. Its JavaScript tools load their modules (acorn, terser) from
# Debian's /usr/share/nodejs, which a node on the PATH from elsewhere does not
# search, so every link is run with NODE_PATH pointing there. Programs built
# for node (the tests, rallo-field) run under node; it must load their .wasm
# from the file system, not through fetch, which cannot read a file path but
# which emscripten 3.1.6 tries where node has it: node 18 to 23 have a flag
# that takes it away, which node 24 refuses (and newer emscripten reads the
# file itself), so the flag goes where node takes it.
set(emscripten_modules /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${emscripten_modules})
  message(FATAL_ERROR "No ${emscripten_modules}: install Debian's emscripten package (scripts/install-deps web)")
endif()
set(node_modules /usr/share/nodejs)
set(ENV{NODE_PATH} ${node_modules})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${node_modules})
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${node_modules})
find_program(RALLO_NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND ${RALLO_NODE} --no-experimental-fetch -e "" RESULT_VARIABLE node_fetch_flag
  OUTPUT_QUIET ERROR_QUIET)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RALLO_NODE})
if(node_fetch_flag EQUAL 0)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --no-experimental-fetch)
endif()
include(${emscripten_modules})
