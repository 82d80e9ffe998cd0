# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Makes OUT from the ball picture, assets/ball.xpm, with the icon maker
# (ball_icons.py beside this file) as the build runs: MODE and its
# arguments are the maker's (png SIZE, ico, uri SIZE, header).
#   rallo_ball_icons(OUT MODE [ARGUMENT...])
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(rallo_ball_icons out mode)
  set(maker ${PROJECT_SOURCE_DIR}/cmake/ball_icons.py)
  set(picture ${PROJECT_SOURCE_DIR}/assets/ball.xpm)
  add_custom_command(OUTPUT ${out}
    COMMAND Python3::Interpreter ${maker} ${mode} ${ARGN} ${picture} ${out}
    DEPENDS ${maker} ${picture}
    VERBATIM)
endfunction()
