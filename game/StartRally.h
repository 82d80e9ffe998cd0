// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The rally start, run at every focus gain of the window.
#pragma once

#include <cmath>
#include <stdexcept>

#include "game/Field.h"
#include "game/RandomSource.h"

namespace rallo {

namespace detail {

// A draw of the source, which must lie in [0, 1): one outside it would
// index past the headings, so it is a fault of the source.
inline double Draw(RandomSource& random)
{
    const float r = random.RandomFraction();
    if (!(r >= 0.0f && r < 1.0f)) throw std::logic_error("a random draw outside [0, 1)");
    return r;
}

}  // namespace detail

// Places the ball and the computer's paddle at random and gives each a random
// heading, drawing five fractions in a fixed order. Products and differences
// are formed in double precision and floored; only the stored positions are
// rounded to single precision.
template <PlayField F>
void StartRally(F& field, RandomSource& random)
{
    using enum ShapeName;
    random.Reseed();
    const double d = std::floor(detail::Draw(random) * 4.0) + 1.0;
    const double left = std::floor(detail::Draw(random) * double{field.ScaleWidth()} - 10.0) + 10.0;
    field.SetLeft(Shape1, static_cast<float>(left));
    const double top = std::floor(detail::Draw(random) * double{field.ScaleHeight()} - 10.0) + 10.0;
    field.SetTop(Shape1, static_cast<float>(top));
    constexpr BallHeading headings[] = {BallHeading::UpLeft, BallHeading::UpRight, BallHeading::DownLeft,
                                        BallHeading::DownRight};
    field.SetDirection(headings[static_cast<int>(d) - 1]);
    const double e = std::floor(detail::Draw(random) * 2.0) + 1.0;
    const double paddleTop = std::floor(detail::Draw(random) * double{field.ScaleHeight()});
    field.SetTop(Shape3, static_cast<float>(paddleTop));
    field.SetPaddleDirection(e == 1.0 ? PaddleHeading::Up : PaddleHeading::Down);
}

}  // namespace rallo
