// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Builds stand-alone fields for the rules tests.
#pragma once

#include "game/StandaloneField.h"

namespace rallo::test {

struct Ball {
    float left;
    float top;
    BallHeading direction;
};

inline StandaloneField FieldWithBall(Ball ball)
{
    StandaloneField field;
    field.SetLeft(ShapeName::Shape1, ball.left);
    field.SetTop(ShapeName::Shape1, ball.top);
    field.SetDirection(ball.direction);
    return field;
}

}  // namespace rallo::test
