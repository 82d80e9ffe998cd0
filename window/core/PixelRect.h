// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Where an element lands on the client area: field units map linearly onto
// pixels, x by client width / ScaleWidth and y by client height / ScaleHeight,
// each edge rounded to the nearest pixel.
#pragma once

#include <algorithm>
#include <cmath>

#include "game/Element.h"

namespace rallo {

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const PixelRect&) const = default;
};

struct ClientSize {
    int width;
    int height;
};

// The pixels two rectangles share, of no width or no height where they share
// none.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

inline bool IsEmpty(const PixelRect& rect) { return rect.width <= 0 || rect.height <= 0; }

namespace detail {
inline int ToPixel(double value)
{
    // Far outside the client the exact pixel does not matter; keep it an int,
    // and keep every edge and every difference of two edges one.
    return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
}
}  // namespace detail

inline PixelRect ToPixels(const Element& element, float scaleWidth, float scaleHeight, ClientSize client)
{
    const double sx = client.width / double{scaleWidth};
    const double sy = client.height / double{scaleHeight};
    const int left = detail::ToPixel(element.Left * sx);
    const int top = detail::ToPixel(element.Top * sy);
    const int right = detail::ToPixel((double{element.Left} + element.Width) * sx);
    const int bottom = detail::ToPixel((double{element.Top} + element.Height) * sy);
    return {left, top, right - left, bottom - top};
}

// A pointer position in pixels as a field coordinate.
inline float ToFieldY(double pixelY, float scaleHeight, ClientSize client)
{
    return static_cast<float>(pixelY * scaleHeight / client.height);
}

}  // namespace rallo
