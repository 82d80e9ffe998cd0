// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The client area in device pixels, where a logical pixel is `ratio` device
// pixels on each side: what a repaint must cover, and where the ball picture
// lands. At a fractional ratio a logical edge may fall inside a device pixel;
// these rules put every drawing on whole device pixels, the same whichever
// part of the client is being repainted.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "window/core/BallPicture.h"
#include "window/core/PixelRect.h"

namespace rallo {

namespace detail {
// A logical edge in device pixels, and back; the small allowance keeps an
// edge that lands on a device pixel there despite the division's rounding.
inline double ToDevice(int logical, double ratio) { return logical * ratio; }
inline double ToLogical(double device, double ratio) { return device / ratio; }
constexpr double EdgeAllowance = 1e-9;
}  // namespace detail

// The logical rectangle to repaint for `rect`: the smallest one that holds
// every device pixel `rect` touches, so that a device pixel shared with what
// lies beside it is drawn afresh whole, not left with what was there.
inline PixelRect DeviceCovering(const PixelRect& rect, double ratio)
{
    using detail::EdgeAllowance, detail::ToDevice, detail::ToLogical;
    const auto down = [ratio](int edge) {
        const double device = std::floor(ToDevice(edge, ratio) + EdgeAllowance);
        return detail::ToPixel(std::floor(ToLogical(device, ratio) + EdgeAllowance));
    };
    const auto up = [ratio](int edge) {
        const double device = std::ceil(ToDevice(edge, ratio) - EdgeAllowance);
        return detail::ToPixel(std::ceil(ToLogical(device, ratio) - EdgeAllowance));
    };
    const int left = down(rect.left);
    const int top = down(rect.top);
    return {left, top, up(rect.left + rect.width) - left, up(rect.top + rect.height) - top};
}

// The ball picture drawn at `ratio` over the logical `box` (its natural size
// where the client is the design's), on whole device pixels: the picture
// scaled whole to round(box side x ratio) device pixels a side, each showing
// the picture pixel it starts in, so that no two are blended and the ball
// looks the same wherever it is. Its top-left is the nearest device pixel, a
// half rounded down, which keeps it inside what DeviceCovering repaints for
// the box. `pixels` are row by row, as BallPicture's.
struct DeviceBall {
    PixelRect device;
    std::vector<std::uint32_t> pixels;
};

inline DeviceBall BallOnDevicePixels(const PixelRect& box, double ratio)
{
    const auto edge = [ratio](int logical) {
        return detail::ToPixel(std::ceil(detail::ToDevice(logical, ratio) - 0.5 - detail::EdgeAllowance));
    };
    const auto size = [ratio](int pixels) { return detail::ToPixel(pixels * ratio); };
    const PixelRect device{edge(box.left), edge(box.top), size(box.width), size(box.height)};
    // The picture's pixel, along one axis, that the ball's device pixel `at`
    // starts in, at `scale` device pixels a picture pixel.
    const auto source = [](int at, double scale) {
        return static_cast<std::size_t>(std::floor(at / scale + detail::EdgeAllowance));
    };
    const double scaleX = ratio * box.width / BallPictureWidth, scaleY = ratio * box.height / BallPictureHeight;
    DeviceBall ball{device, {}};
    ball.pixels.reserve(static_cast<std::size_t>(device.width) * static_cast<std::size_t>(device.height));
    for (int y = 0; y < device.height; ++y)
        for (int x = 0; x < device.width; ++x)
            ball.pixels.push_back(BallPicture[source(y, scaleY) * BallPictureWidth + source(x, scaleX)]);
    return ball;
}

}  // namespace rallo
