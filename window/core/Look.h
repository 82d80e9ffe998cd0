// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// How the elements look, as both front ends draw them: the colours of the
// paddles and of the score label, and the label's face.
#pragma once

#include <cstdint>

namespace rallo {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline constexpr Rgb PaddleFill{128, 255, 128};
inline constexpr Rgb LabelText{0, 0, 255};
inline constexpr Rgb LabelBackground{0, 0, 0};

// "MS Sans Serif" at 8.25 points, bold.
inline constexpr char LabelFace[] = "MS Sans Serif";
inline constexpr int LabelWeight = 700;

// The label's height in pixels at a screen's dots per inch: 11 at 96.
constexpr int LabelPixels(int dotsPerInch)
{
    return (825 * dotsPerInch + 3600) / 7200;  // 8.25 points of 1/72 inch, rounded
}

static_assert(LabelPixels(96) == 11);

}  // namespace rallo
