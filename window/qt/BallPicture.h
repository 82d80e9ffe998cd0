// The ball picture, built into the program.
#pragma once

#include <QPixmap>

namespace rallo {

QPixmap BallPicture();

}  // namespace rallo
