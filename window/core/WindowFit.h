// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Which size the window takes on the screen it opens on, and where. The
// client is WindowCore::DesignClientSize logical pixels where that, with the
// window's frame, fits the screen's available area (the screen less its
// panels and taskbar) and is a whole number of device pixels; otherwise it is
// the largest size of the design's aspect below that which fits, each side a
// whole number of pixel steps: the smallest number of logical pixels that is
// a whole number of device pixels at the screen's scale. Every edge of the
// client, and so of the paddles drawn in it, then falls on a device pixel. A
// window that had to shrink is centred on the area, its client's corner on
// whole steps where that keeps it on the area. The browser's page lays
// its field out by the same rule (window/web/Page.js, fit and pixelStep).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "window/core/PixelRect.h"
#include "window/core/WindowCore.h"

namespace rallo {

// How far the window system's frame reaches past the client on each side,
// in device pixels.
struct FrameExtents {
    int left;
    int top;
    int right;
    int bottom;
};

struct PixelPoint {
    int left;
    int top;
    bool operator==(const PixelPoint&) const = default;
};

struct WindowFit {
    ClientSize client;        // in logical pixels
    ClientSize deviceClient;  // the same in device pixels
    ClientSize deviceOuter;   // the frame's outer size, in device pixels
    // Where the frame's outer corner goes, in the area's device pixels: set
    // only where the design size did not fit the available area. A window
    // that fits stays where it is.
    std::optional<PixelPoint> place;
};

inline constexpr int LargestPixelStep = 16;

// The smallest whole number of logical pixels that is a whole number of
// device pixels at `ratio` device pixels per logical pixel; 1 where none up
// to LargestPixelStep is.
inline int PixelStep(double ratio)
{
    for (int step = 1; step <= LargestPixelStep; ++step)
        if (std::abs(step * ratio - std::round(step * ratio)) < 1e-6) return step;
    return 1;
}

namespace detail {
inline int Snap(double length, int step) { return static_cast<int>(std::floor(length / step + 1e-7)) * step; }

// Where a frame `outer` long, its client `before` in from its edge, starts
// on an area from `start`, `length` long: centred, or at the area's start
// where it is too long for it. The client's edge goes on whole pixel steps
// where a place on them keeps the frame on the area, so that the toolkit's
// logical place of the client is whole device pixels too.
inline int Place(int start, int length, int outer, int before, int step, double screenScale)
{
    const int slack = std::max(0, length - outer);
    const int centred = start + slack / 2 + before;
    const int stepPixels = static_cast<int>(std::lround(step * screenScale));
    const int below = static_cast<int>(std::floor(centred / static_cast<double>(stepPixels))) * stepPixels;
    if (below - before >= start) return below - before;
    if (below + stepPixels - before <= start + slack) return below + stepPixels - before;
    return centred - before;
}
}  // namespace detail

// The largest size of the design's aspect within `width` x `height` logical
// pixels, each side whole steps and at least one; never above the design
// size unless `grow` (the browser's field on a touch screen grows to fill
// it).
inline ClientSize FitClient(double width, double height, int step, bool grow)
{
    constexpr ClientSize design = WindowCore::DesignClientSize;
    double scale = std::min(width / design.width, height / design.height);
    if (!grow) scale = std::min(scale, 1.0);
    return {std::max(step, detail::Snap(design.width * scale, step)),
            std::max(step, detail::Snap(design.height * scale, step))};
}

// The window on a screen whose available area is `available` device pixels,
// at `screenScale` device pixels per logical pixel, with a frame of `frame`.
inline WindowFit FitWindow(const PixelRect& available, double screenScale, const FrameExtents& frame)
{
    const int step = PixelStep(screenScale);
    const double width = (available.width - frame.left - frame.right) / screenScale;
    const double height = (available.height - frame.top - frame.bottom) / screenScale;
    const ClientSize client = FitClient(width, height, step, false);
    const ClientSize device{static_cast<int>(std::lround(client.width * screenScale)),
                            static_cast<int>(std::lround(client.height * screenScale))};
    const ClientSize outer{device.width + frame.left + frame.right, device.height + frame.top + frame.bottom};
    constexpr ClientSize design = WindowCore::DesignClientSize;
    if (width >= design.width && height >= design.height) return {client, device, outer, std::nullopt};
    return {client, device, outer,
            PixelPoint{detail::Place(available.left, available.width, outer.width, frame.left, step, screenScale),
                       detail::Place(available.top, available.height, outer.height, frame.top, step, screenScale)}};
}

// The label's dots per inch in a client of `client` logical pixels, drawn at
// `dotsPerInch` at the design size: the label shrinks with the field.
inline int FittedDotsPerInch(int dotsPerInch, ClientSize client)
{
    return static_cast<int>(
        std::lround(dotsPerInch * static_cast<double>(client.height) / WindowCore::DesignClientSize.height));
}

}  // namespace rallo
