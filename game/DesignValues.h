// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The field's design geometry. The window is designed in twips, 15240 x 11115
// of them over a field of ScaleWidth x ScaleHeight units; a design value in
// field units is the exact quotient twips x W / 15240 (or twips x H / 11115)
// rounded once to single precision. Working it out in float step by step
// would round twice and miss the last bit of several values.
#pragma once

#include <cstdint>

#include "game/Element.h"

namespace rallo {

inline constexpr float DesignScaleWidth = 165.74944f;
inline constexpr float DesignScaleHeight = 135.50072f;
inline constexpr std::int64_t DesignWidthTwips = 15240;
inline constexpr std::int64_t DesignHeightTwips = 11115;

namespace detail {

// The float nearest to num / den x 2^exp2 (ties to even), for num, den > 0
// small enough that num << 1 and den << 25 fit in 64 bits.
constexpr float NearestFloat(std::uint64_t num, std::uint64_t den, int exp2)
{
    if (num == 0) return 0.0f;
    while (num >= (den << 24)) {
        den <<= 1;
        ++exp2;
    }
    while (num < (den << 23)) {
        num <<= 1;
        --exp2;
    }
    std::uint64_t q = num / den;
    const std::uint64_t twiceRest = 2 * (num % den);
    if (twiceRest > den || (twiceRest == den && (q & 1) != 0)) ++q;
    if (q == (std::uint64_t{1} << 24)) {
        q >>= 1;
        ++exp2;
    }
    double value = static_cast<double>(q);
    for (; exp2 > 0; --exp2) value *= 2.0;
    for (; exp2 < 0; ++exp2) value *= 0.5;
    return static_cast<float>(value);
}

}  // namespace detail

// twips x scale / designTwips, rounded once to single precision. The scale is
// a positive normal float, so it is exactly mantissa x 2^exponent with a
// 24-bit mantissa; halving or doubling it is exact, so the two are found by
// arithmetic alone (std::bit_cast is missing from some standard libraries).
constexpr float TwipsToField(std::int64_t twips, float scale, std::int64_t designTwips)
{
    int exponent = 0;
    for (; scale >= 0x1p24f; ++exponent) scale *= 0.5f;
    for (; scale < 0x1p23f; --exponent) scale *= 2.0f;
    const auto mantissa = static_cast<std::uint64_t>(scale);
    return detail::NearestFloat(static_cast<std::uint64_t>(twips) * mantissa, static_cast<std::uint64_t>(designTwips),
                                exponent);
}

constexpr Element DesignElement(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    return {TwipsToField(left, DesignScaleWidth, DesignWidthTwips),
            TwipsToField(top, DesignScaleHeight, DesignHeightTwips),
            TwipsToField(width, DesignScaleWidth, DesignWidthTwips),
            TwipsToField(height, DesignScaleHeight, DesignHeightTwips)};
}

// Where the elements start: Shape1 the ball, Shape2 the player's paddle,
// Shape3 the computer's paddle, and Label1 the score label at the top left.
inline constexpr Element DesignShape1 = DesignElement(5280, 4560, 480, 480);
inline constexpr Element DesignShape2 = DesignElement(0, 4800, 255, 2175);
inline constexpr Element DesignShape3 = DesignElement(15120, 4800, 255, 2175);
inline constexpr Element DesignLabel1 = DesignElement(0, 0, 4815, 255);

inline constexpr const char* DesignCaption = "Score: 0";

}  // namespace rallo
