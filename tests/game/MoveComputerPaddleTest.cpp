// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/MoveComputerPaddle.h"
#include "game/StandaloneField.h"

namespace rallo {
namespace {

using enum PaddleHeading;
using enum ShapeName;

constexpr float DesignHeight = 26.514986038208008f;
// H - Height at the design size, 108.98573112..., rounded up to single precision.
constexpr float BottomBound = 108.98573303222656f;

struct Case {
    const char* what;
    float top;
    PaddleHeading heading;
    float height;
    float topAfter;
    PaddleHeading headingAfter;
};

const Case cases[] = {
    {"moves up", 50, Up, DesignHeight, 46, Up},
    {"moves down", 50, Down, DesignHeight, 54, Down},
    {"overshoots the top and turns", 2, Up, DesignHeight, -2, Down},
    {"on the top wall: no turn", 4, Up, DesignHeight, 0, Up},
    {"on the bottom bound, moving down", BottomBound, Down, DesignHeight, BottomBound + 4, Up},
    {"placed near the bottom, moving down", 110, Down, DesignHeight, 114, Up},
    {"empty inside the bounds", 50, Empty, DesignHeight, 50, Empty},
    {"on the rounded bottom bound, above the exact one", BottomBound, Empty, DesignHeight, BottomBound, Empty},
    {"empty above the top", -1, Empty, DesignHeight, -1, Down},
    {"empty below the bottom", 130, Empty, DesignHeight, 130, Up},
    {"taller than the field: the bottom test wins", -10, Empty, 200, -10, Up},
    {"taller than the field, moving up", -10, Up, 200, -14, Up},
};

TEST(MoveComputerPaddle, MovesAndTurnsAsEachCaseSays)
{
    for (const auto& c : cases) {
        StandaloneField field;
        field.SetTop(Shape3, c.top);
        field.SetHeight(Shape3, c.height);
        field.SetPaddleDirection(c.heading);
        MoveComputerPaddle(field);
        EXPECT_EQ(field.Top(Shape3), c.topAfter) << c.what;
        EXPECT_EQ(field.PaddleDirection(), c.headingAfter) << c.what;
    }
}

TEST(MoveComputerPaddle, ComesBackFromAnOvershootOnTheNextTick)
{
    StandaloneField field;
    field.SetTop(Shape3, 2);
    field.SetPaddleDirection(Up);
    MoveComputerPaddle(field);
    MoveComputerPaddle(field);
    EXPECT_EQ(field.Top(Shape3), 2);
    EXPECT_EQ(field.PaddleDirection(), Down);
}

TEST(MoveComputerPaddle, ABoundBeyondSinglePrecisionIsAnOverflow)
{
    StandaloneField field;
    field.SetScaleHeight(-3e38f);
    field.SetHeight(Shape3, 3e38f);
    EXPECT_THROW(MoveComputerPaddle(field), RunTimeError);
}

}  // namespace
}  // namespace rallo
