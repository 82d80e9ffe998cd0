// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The play field: the one way the game procedures reach the elements, the
// field's extents and the game state. The stand-alone field and the game
// window both satisfy it; each holds the geometry in its own elements, and the
// procedures read every value through these operations at the moment they
// need it, keeping no copy.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace rallo {

// The three elements whose geometry the procedures read and write: Shape1
// is the ball, Shape2 the player's paddle (at the left, following the
// mouse), Shape3 the computer's paddle (at the right). Label1, the score's
// caption, is the field's fourth element.
enum class ShapeName : std::uint8_t { Shape1, Shape2, Shape3 };

// Direction: the ball's heading, empty until the first rally start.
enum class BallHeading : std::uint8_t { Empty, UpLeft, UpRight, DownLeft, DownRight };

// PaddleDirection: the computer paddle's heading, empty until first set.
enum class PaddleHeading : std::uint8_t { Empty, Up, Down };

// clang-format off
template <class F>
concept PlayField = requires(F& field, const F& view, ShapeName shape, float value,
                             BallHeading heading, PaddleHeading paddleHeading,
                             std::int16_t score, std::string_view caption) {
    { view.ScaleWidth() } -> std::same_as<float>;
    { view.ScaleHeight() } -> std::same_as<float>;
    { view.Left(shape) } -> std::same_as<float>;
    { view.Top(shape) } -> std::same_as<float>;
    { view.Height(shape) } -> std::same_as<float>;
    field.SetLeft(shape, value);
    field.SetTop(shape, value);
    field.SetHeight(shape, value);
    field.SetLabel1Caption(caption);
    { view.Direction() } -> std::same_as<BallHeading>;
    field.SetDirection(heading);
    { view.PaddleDirection() } -> std::same_as<PaddleHeading>;
    field.SetPaddleDirection(paddleHeading);
    { view.Score() } -> std::same_as<std::int16_t>;
    field.SetScore(score);
};
// clang-format on

}  // namespace rallo
