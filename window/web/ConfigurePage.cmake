# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
# Writes the page's shell with the program's name, the colour around the
# field, the face its own text falls back on and the ball picture, a data:
# URI made from assets/ball.xpm as the build runs.
#   cmake -DTEMPLATE=Page.html.in -DPICTURE=ball.uri -DPROJECT_NAME=... -DPAGE_COLOUR=#RRGGBB
#     "-DFALLBACK_FACE=..." -DOUT=Page.html -P ConfigurePage.cmake
file(READ ${PICTURE} BALL_PICTURE)
string(STRIP "${BALL_PICTURE}" BALL_PICTURE)
configure_file(${TEMPLATE} ${OUT} @ONLY)
