// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/BallPicture.h"

#include "assets/ball.xpm"

namespace rallo::qt {

QPixmap BallPicture() { return QPixmap(ball_xpm); }

}  // namespace rallo::qt
