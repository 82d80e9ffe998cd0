// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The computer paddle step, run once per tick of the paddle timer.
#pragma once

#include "game/Field.h"
#include "game/FieldArithmetic.h"

namespace rallo {

inline constexpr float PaddleStep = 4.0f;

// Slides the computer's paddle along PaddleDirection and reverses it once it
// is past the top or bottom wall. The bounds are tested even when nothing
// moved, and the bottom test runs last, so it wins for a paddle taller than
// the field.
template <PlayField F>
void MoveComputerPaddle(F& field)
{
    using enum ShapeName;
    using enum PaddleHeading;

    if (field.PaddleDirection() == Up) field.SetTop(Shape3, field.Top(Shape3) - PaddleStep);
    if (field.PaddleDirection() == Down) field.SetTop(Shape3, field.Top(Shape3) + PaddleStep);
    if (field.Top(Shape3) < 0.0f) field.SetPaddleDirection(Down);
    if (field.Top(Shape3) > CheckedSum(field.ScaleHeight(), -field.Height(Shape3), "ScaleHeight - Shape3.Height"))
        field.SetPaddleDirection(Up);
}

}  // namespace rallo
