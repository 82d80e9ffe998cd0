// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The repaint's cover and the ball's device pixels at whole and fractional
// ratios, against answers worked out by hand.
#include <gtest/gtest.h>

#include <cstddef>

#include "window/core/DevicePixels.h"

namespace rallo {
namespace {

struct CoverCase {
    double ratio;
    PixelRect rect;
    PixelRect covering;
};

TEST(DevicePixels, ARepaintCoversEveryDevicePixelItsRectangleTouches)
{
    for (const CoverCase& c : {
             // Whole ratios: every logical edge is a device edge already.
             CoverCase{1, {11, 5, 32, 32}, {11, 5, 32, 32}},
             CoverCase{2, {11, 5, 32, 32}, {11, 5, 32, 32}},
             // 1.5: even edges are device edges; an odd one lies mid-pixel,
             // at 16.5 for 11, whose device pixel 16 starts at logical 10.67.
             CoverCase{1.5, {10, 4, 32, 32}, {10, 4, 32, 32}},
             CoverCase{1.5, {11, 5, 32, 32}, {10, 4, 34, 34}},
             // 1.25: 3 is at 3.75, in device pixel 3 from logical 2.4; 7 is
             // at 8.75, so the cover ends after device pixel 8, at 7.2.
             CoverCase{1.25, {3, 3, 4, 4}, {2, 2, 6, 6}},
             CoverCase{1.25, {4, 0, 4, 8}, {4, 0, 4, 8}},
             // 1.1: 10 lands on 11 exactly despite the division's rounding.
             CoverCase{1.1, {10, 10, 10, 10}, {10, 10, 10, 10}},
             CoverCase{1.5, {0, 0, 1016, 741}, {0, 0, 1016, 742}},
         })
        EXPECT_EQ(DeviceCovering(c.rect, c.ratio), c.covering) << c.ratio << " " << c.rect.left << "," << c.rect.top;
}

// The picture pixel a device pixel of the placed ball shows.
std::uint32_t Shown(const DeviceBall& ball, int x, int y)
{
    return ball.pixels[static_cast<std::size_t>(y - ball.device.top) * static_cast<std::size_t>(ball.device.width) +
                       static_cast<std::size_t>(x - ball.device.left)];
}

std::uint32_t Picture(int x, int y) { return BallPicture[static_cast<std::size_t>(y * BallPictureWidth + x)]; }

TEST(DevicePixels, TheBallLandsOnWholeDevicePixels)
{
    struct Case {
        double ratio;
        int left;
        int top;
        PixelRect device;
    };
    for (const Case& c : {
             Case{1, 352, 304, {352, 304, 32, 32}},
             Case{2, 352, 304, {704, 608, 64, 64}},
             Case{1.5, 352, 304, {528, 456, 48, 48}},
             // 16.5 and 7.5: a half rounds down.
             Case{1.5, 11, 5, {16, 7, 48, 48}},
             // 1.75 is nearer 2; 56 a side.
             Case{1.75, 1, 1, {2, 2, 56, 56}},
             // 1.1: 387.2 to 387, 35.2 a side to 35.
             Case{1.1, 352, 304, {387, 334, 35, 35}},
             // 97/64 from 32: the left edge at 48.5 and 48.5 a side, 49 when
             // rounded; the left rounded up would end the ball at 98, a
             // device pixel past the logical right edge, 64, at 97.
             Case{1.515625, 32, 0, {48, 0, 49, 49}},
         }) {
        const DeviceBall ball = BallOnDevicePixels({c.left, c.top, BallPictureWidth, BallPictureHeight}, c.ratio);
        EXPECT_EQ(ball.device, c.device) << c.ratio;
        ASSERT_EQ(ball.pixels.size(), static_cast<std::size_t>(c.device.width * c.device.height));
        // It lies within what a repaint of its logical rectangle covers.
        const PixelRect cover = DeviceCovering({c.left, c.top, BallPictureWidth, BallPictureHeight}, c.ratio);
        EXPECT_LE(cover.left * c.ratio, ball.device.left + 1e-9) << c.ratio;
        EXPECT_GE((cover.left + cover.width) * c.ratio, ball.device.left + ball.device.width - 1e-9) << c.ratio;
        EXPECT_LE(cover.top * c.ratio, ball.device.top + 1e-9) << c.ratio;
        EXPECT_GE((cover.top + cover.height) * c.ratio, ball.device.top + ball.device.height - 1e-9) << c.ratio;
    }
}

TEST(DevicePixels, EachDevicePixelShowsThePicturePixelItStartsIn)
{
    // At 2 each picture pixel is a 2 x 2 block.
    const DeviceBall doubled = BallOnDevicePixels({352, 304, 32, 32}, 2);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(Shown(doubled, 704 + x, 608 + y), Picture(x / 2, y / 2)) << x << "," << y;
    // At 1.5 the ball's device pixel j starts at 2j/3 in the picture: 1 at
    // 0.67, in picture pixel 0; 2 at 1.33, in 1; 3 at 2, in 2; 47 at 31.33.
    const DeviceBall half = BallOnDevicePixels({352, 304, 32, 32}, 1.5);
    for (int y = 0; y < 48; ++y)
        for (const auto& [x, picture] :
             {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{47, 31}})
            ASSERT_EQ(Shown(half, 528 + x, 456 + y), Picture(picture, y * 2 / 3)) << x << "," << y;
    // Wherever it lands, half a device pixel off or not, it looks the same.
    EXPECT_EQ(BallOnDevicePixels({11, 5, 32, 32}, 1.5).pixels, half.pixels);
    // At 1.1, 35 device pixels a side: the 11th (10) starts at 9.09, the
    // last (34) at 30.9.
    const DeviceBall near = BallOnDevicePixels({352, 304, 32, 32}, 1.1);
    for (const auto& [x, picture] : {std::pair{10, 9}, std::pair{11, 10}, std::pair{34, 30}})
        EXPECT_EQ(Shown(near, 387 + x, 334 + 16), Picture(picture, 14)) << x;
}

// A window fitted below the design size draws the ball in a smaller box,
// still each device pixel one picture pixel.
TEST(DevicePixels, AShrunkBallShowsThePicturePixelsItsBoxStartsIn)
{
    // 16 x 16 at 2: a device pixel for each picture pixel.
    const DeviceBall same = BallOnDevicePixels({8, 8, 16, 16}, 2);
    EXPECT_EQ(same.device, (PixelRect{16, 16, 32, 32}));
    EXPECT_EQ(same.pixels, std::vector<std::uint32_t>(BallPicture.begin(), BallPicture.end()));
    // 24 x 24 at 1: device pixel 23 starts at 30.67 in the picture.
    const DeviceBall smaller = BallOnDevicePixels({0, 0, 24, 24}, 1);
    EXPECT_EQ(smaller.device, (PixelRect{0, 0, 24, 24}));
    for (const auto& [x, picture] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 4}, std::pair{23, 30}})
        EXPECT_EQ(Shown(smaller, x, 12), Picture(picture, 16)) << x;
}

}  // namespace
}  // namespace rallo
