#include "BallPicture.h"

#include "ball.xpm"

namespace rallo {

QPixmap BallPicture() { return QPixmap(ball_xpm); }

}  // namespace rallo
