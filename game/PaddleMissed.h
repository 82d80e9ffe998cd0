// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The paddle hit test: only the ball's top edge against the paddle's span.
#pragma once

#include "game/Field.h"
#include "game/FieldArithmetic.h"

namespace rallo {

// True when the ball's top lies strictly above the paddle's top or strictly
// below its bottom; a top exactly on either edge is a hit.
template <PlayField F>
bool PaddleMissed(const F& field, ShapeName paddle)
{
    const float ballTop = field.Top(ShapeName::Shape1);
    const float paddleTop = field.Top(paddle);
    return ballTop < paddleTop || ballTop > CheckedSum(paddleTop, field.Height(paddle), "paddle Top + Height");
}

}  // namespace rallo
