// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/PaddleMissed.h"
#include "game/Score.h"
#include "game/StandaloneField.h"

namespace rallo {
namespace {

TEST(Score, ChangesByOneAndShowsThePlainDecimal)
{
    struct Case {
        std::int16_t from;
        bool raise;
        std::int16_t to;
        const char* caption;
    };
    const Case cases[] = {
        {-1, true, 0, "Score: 0"},   {-1, false, -2, "Score: -2"},         {4, true, 5, "Score: 5"},
        {0, false, -1, "Score: -1"}, {32766, true, 32767, "Score: 32767"}, {-32767, false, -32768, "Score: -32768"},
    };
    for (const auto& c : cases) {
        StandaloneField field;
        field.SetScore(c.from);
        c.raise ? RaiseScore(field) : LowerScore(field);
        EXPECT_EQ(field.Score(), c.to) << c.from;
        EXPECT_EQ(field.Label1Caption(), c.caption) << c.from;
    }
}

TEST(Score, OverflowKeepsScoreAndCaption)
{
    StandaloneField field;
    field.SetScore(32767);
    EXPECT_THROW(RaiseScore(field), RunTimeError);
    EXPECT_EQ(field.Score(), 32767);
    EXPECT_EQ(field.Label1Caption(), "Score: 0");

    field.SetScore(-32768);
    EXPECT_THROW(LowerScore(field), RunTimeError);
    EXPECT_EQ(field.Score(), -32768);
    EXPECT_EQ(field.Label1Caption(), "Score: 0");
}

TEST(PaddleMissed, OnlyStrictlyOutsideTheSpanIsAMiss)
{
    // Paddle top 10, height 0.1f: the exact sum 10.1000000015 rounds up to
    // 10.1f = 10.1000003815, the bottom that a ball top is compared with.
    const float top = 10.0f;
    const float height = 0.1f;
    const float bottom = 10.100000381469727f;
    struct Case {
        float ballTop;
        bool missed;
    };
    const Case cases[] = {
        {top, false},
        {bottom, false},
        {(top + bottom) / 2, false},
        {std::nextafter(top, 0.0f), true},
        {std::nextafter(bottom, 100.0f), true},
        {-1000.0f, true},
    };
    for (const auto& c : cases) {
        StandaloneField field;
        field.SetTop(ShapeName::Shape1, c.ballTop);
        field.SetTop(ShapeName::Shape3, top);
        field.SetHeight(ShapeName::Shape3, height);
        EXPECT_EQ(PaddleMissed(field, ShapeName::Shape3), c.missed) << c.ballTop;
    }
}

TEST(PaddleMissed, ABottomBeyondSinglePrecisionIsAnOverflow)
{
    StandaloneField field;
    field.SetTop(ShapeName::Shape1, 1.0f);
    field.SetTop(ShapeName::Shape2, 3e38f);
    field.SetHeight(ShapeName::Shape2, 3e38f);
    EXPECT_TRUE(PaddleMissed(field, ShapeName::Shape2));  // decided by the top test alone
    field.SetTop(ShapeName::Shape1, 3.2e38f);
    EXPECT_THROW(PaddleMissed(field, ShapeName::Shape2), RunTimeError);
}

}  // namespace
}  // namespace rallo
