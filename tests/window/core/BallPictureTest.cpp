// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The ball picture's table against pixels read off assets/ball.xpm by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "window/core/BallPicture.h"

namespace rallo {
namespace {

struct KnownPixel {
    int x;
    int y;
    std::uint32_t argb;
};

TEST(BallPicture, HoldsThePicturesPixelsRowByRowFromTheTop)
{
    ASSERT_EQ(BallPictureWidth, 32);
    ASSERT_EQ(BallPictureHeight, 32);
    // Row 1 is "............llllldd.............": transparent, light grey
    // from x 12, dark grey from x 17. Black is opaque, not transparent.
    for (const KnownPixel& pixel :
         {KnownPixel{0, 0, 0}, KnownPixel{11, 1, 0}, KnownPixel{12, 1, 0xFFC0C0C0}, KnownPixel{17, 1, 0xFF808080},
          KnownPixel{19, 1, 0}, KnownPixel{9, 9, 0xFFFFFFFF}, KnownPixel{9, 28, 0xFF000000}, KnownPixel{31, 31, 0}})
        EXPECT_EQ(BallPicture[pixel.y * BallPictureWidth + pixel.x], pixel.argb) << pixel.x << ',' << pixel.y;
}

}  // namespace
}  // namespace rallo
