// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The ball picture, built into the program.
#pragma once

#include <QPixmap>

namespace rallo::qt {

QPixmap BallPicture();

}  // namespace rallo::qt
