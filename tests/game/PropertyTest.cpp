// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A million random steps of the rules on one field, checking after each one
// what must always hold, whatever came before.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "game/MoveBall.h"
#include "game/MoveComputerPaddle.h"
#include "game/StandaloneField.h"
#include "game/StartRally.h"

namespace rallo {
namespace {

using enum ShapeName;

bool Rightward(BallHeading h) { return h == BallHeading::UpRight || h == BallHeading::DownRight; }
bool Leftward(BallHeading h) { return h == BallHeading::UpLeft || h == BallHeading::DownLeft; }

// The ball's top outside the paddle's span, its bottom rounded to a float.
bool Outside(const StandaloneField& field, ShapeName paddle)
{
    const float top = field.Top(Shape1);
    const float bottom = field.Top(paddle) + field.Height(paddle);
    return top < field.Top(paddle) || top > bottom;
}

TEST(RulesProperty, AMillionRandomStepsKeepTheInvariants)
{
    std::mt19937 random(20261224);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    const auto draw = [&] {
        float r;
        do r = fraction(random);
        while (r >= 1.0f);  // the distribution may round up to 1
        return r;
    };
    StandaloneField field;
    const float W = field.ScaleWidth(), H = field.ScaleHeight();
    bool rallied = false;
    long points = 0;

    for (int step = 0; step < 1'000'000; ++step) {
        const unsigned choice = random() % 1000;
        if (choice < 2) {  // a rally start
            const std::array<float, 5> draws = {draw(), draw(), draw(), draw(), draw()};
            FixedDraws source(draws);
            StartRally(field, source);
            rallied = true;
            ASSERT_EQ(field.Left(Shape1), std::floor(draws[1] * double{W}));
            ASSERT_EQ(field.Top(Shape1), std::floor(draws[2] * double{H}));
        } else if (choice < 150) {  // the player moves the mouse
            field.SetTop(Shape2, -30.0f + draw() * (H + 60.0f));
        } else if (choice < 151) {  // a bigger paddle
            field.SetHeight(Shape2, field.Height(Shape2) + 10.0f);
        } else if (choice < 500) {
            const float paddleTop = field.Top(Shape3);
            MoveComputerPaddle(field);
            ASSERT_LE(std::abs(field.Top(Shape3) - paddleTop), 4.0f);
        } else {
            const BallHeading before = field.Direction();
            const std::int16_t score = field.Score();
            MoveBall(field);
            const BallHeading after = field.Direction();
            // A point changes hands only on a side-wall turn, by one, when the
            // ball's top lies outside the span of the paddle on that side.
            int expected = 0;
            if (Rightward(before) && Leftward(after) && Outside(field, Shape3)) expected = 1;
            if (Leftward(before) && Rightward(after) && Outside(field, Shape2)) expected = -1;
            ASSERT_EQ(field.Score() - score, expected) << "step " << step;
            points += expected != 0;
        }

        ASSERT_EQ(field.Label1Caption(), "Score: " + std::to_string(field.Score())) << "step " << step;
        if (!rallied) {
            ASSERT_EQ(field.Direction(), BallHeading::Empty);
            continue;
        }
        ASSERT_NE(field.Direction(), BallHeading::Empty) << "step " << step;
        ASSERT_NE(field.PaddleDirection(), PaddleHeading::Empty) << "step " << step;
        // A rally places the ball on whole units within 0 ... floor(W) and
        // 0 ... floor(H); a step takes it at most 3 beyond, where it turns.
        ASSERT_GE(field.Left(Shape1), -3.0f) << "step " << step;
        ASSERT_LE(field.Left(Shape1), std::floor(W) + 3.0f) << "step " << step;
        ASSERT_GE(field.Top(Shape1), -3.0f) << "step " << step;
        ASSERT_LE(field.Top(Shape1), std::floor(H) + 3.0f) << "step " << step;
        ASSERT_GE(field.Top(Shape3), -4.0f) << "step " << step;
        ASSERT_LE(field.Top(Shape3), std::floor(H) + 4.0f) << "step " << step;
    }
    EXPECT_GT(points, 1000) << "the run should score often";
}

}  // namespace
}  // namespace rallo
