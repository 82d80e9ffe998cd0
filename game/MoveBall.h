// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The ball step, run once per tick of the ball timer.
#pragma once

#include "game/Field.h"
#include "game/PaddleMissed.h"
#include "game/Score.h"

namespace rallo {

inline constexpr float BallStep = 3.0f;
inline constexpr float RightMargin = 5.0f;
inline constexpr float BottomMargin = 12.0f;

namespace detail {

template <PlayField F>
void StepBall(F& field, float dy, float dx)
{
    using enum ShapeName;
    field.SetTop(Shape1, field.Top(Shape1) + dy);
    field.SetLeft(Shape1, field.Left(Shape1) + dx);
}

}  // namespace detail

// Moves the ball along Direction, turns it at the four walls and decides a
// point at each side-wall turn. The twelve tests run in this order, each on
// the values the ones before it left: at a corner a side-wall turn feeds the
// top and bottom tests of the same tick.
template <PlayField F>
void MoveBall(F& field)
{
    using enum ShapeName;
    using enum BallHeading;

    if (field.Direction() == UpLeft) detail::StepBall(field, -BallStep, -BallStep);
    if (field.Direction() == UpRight) detail::StepBall(field, -BallStep, BallStep);
    if (field.Direction() == DownLeft) detail::StepBall(field, BallStep, -BallStep);
    if (field.Direction() == DownRight) detail::StepBall(field, BallStep, BallStep);

    // Right wall, the computer's side.
    if (field.Left(Shape1) > field.ScaleWidth() - RightMargin && field.Direction() == DownRight) {
        field.SetDirection(DownLeft);
        if (PaddleMissed(field, Shape3)) RaiseScore(field);
    }
    if (field.Left(Shape1) > field.ScaleWidth() - RightMargin && field.Direction() == UpRight) {
        field.SetDirection(UpLeft);
        if (PaddleMissed(field, Shape3)) RaiseScore(field);
    }

    // Left wall, the player's side.
    if (field.Left(Shape1) < 0.0f && field.Direction() == DownLeft) {
        field.SetDirection(DownRight);
        if (PaddleMissed(field, Shape2)) LowerScore(field);
    }
    if (field.Left(Shape1) < 0.0f && field.Direction() == UpLeft) {
        field.SetDirection(UpRight);
        if (PaddleMissed(field, Shape2)) LowerScore(field);
    }

    // Bottom wall.
    if (field.Top(Shape1) > field.ScaleHeight() - BottomMargin && field.Direction() == DownRight)
        field.SetDirection(UpRight);
    if (field.Top(Shape1) > field.ScaleHeight() - BottomMargin && field.Direction() == DownLeft)
        field.SetDirection(UpLeft);

    // Top wall.
    if (field.Direction() == UpRight && field.Top(Shape1) < 0.0f) field.SetDirection(DownRight);
    if (field.Direction() == UpLeft && field.Top(Shape1) < 0.0f) field.SetDirection(DownLeft);
}

}  // namespace rallo
