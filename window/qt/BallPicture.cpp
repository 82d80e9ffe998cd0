// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "BallPicture.h"

#include "ball.xpm"

namespace rallo {

QPixmap BallPicture() { return QPixmap(ball_xpm); }

}  // namespace rallo
