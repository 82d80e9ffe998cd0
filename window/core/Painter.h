// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What a front end draws with, as WindowCore::Paint asks: three primitives on the
// client area, in logical pixels, each clipped by the front end to the part
// being repainted. WindowCore::Paint decides what is drawn where and in which order.
#pragma once

#include <string_view>

#include "window/core/Look.h"
#include "window/core/PixelRect.h"

namespace rallo {

class Painter {
public:
    // Fill `rect` with `colour`. A scheme colour is the user's scheme's colour
    // of its role where the platform has colour schemes, and its standard
    // value elsewhere (Look.h).
    virtual void Fill(const PixelRect& rect, Rgb colour) = 0;
    virtual void Fill(const PixelRect& rect, SchemeColour colour) = 0;

    // Draw `caption` in the label's look (Look.h: LabelText in the label's
    // face, weight and size) from the top-left of `box`, on one line, clipped
    // to the box; the box's background is already drawn.
    virtual void Caption(const PixelRect& box, std::string_view caption) = 0;

    // Draw the ball picture stretched over `box` (its natural size where the
    // client is the design's), each of its pixels a solid block, never
    // smoothed, its transparent parts showing what is beneath. The picture
    // is window/core/BallPicture.h, which the build makes from
    // assets/ball.xpm: the std::array BallPicture of BallPictureWidth x
    // BallPictureHeight std::uint32_t pixels, row by row from the top and
    // each row from the left, each 0xAARRGGBB: alpha 0xFF where the ball is,
    // and the whole word 0 where it is transparent, with nothing in between.
    virtual void Ball(const PixelRect& box) = 0;

protected:
    ~Painter() = default;
};

}  // namespace rallo
