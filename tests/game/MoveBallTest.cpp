// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "game/MoveBall.h"
#include "tests/game/FieldFixture.h"

namespace rallo {
namespace {

using enum BallHeading;
using enum ShapeName;
using test::Ball;
using test::FieldWithBall;

constexpr float H = 135.50072f;
constexpr float RightBound = 160.7494354248047f;    // W - 5, exact at the design size
constexpr float BottomBound = 123.50071716308594f;  // H - 12, exact too

// The design paddles span 58.51583 ... 85.030815 in y.
struct Case {
    const char* what;
    Ball before;
    Ball after;
    std::int16_t score;
    std::optional<float> shape3Top = std::nullopt;
};

const Case cases[] = {
    {"UpLeft moves up then left", {50, 50, UpLeft}, {47, 47, UpLeft}, 0},
    {"UpRight", {50, 50, UpRight}, {53, 47, UpRight}, 0},
    {"DownLeft", {50, 50, DownLeft}, {47, 53, DownLeft}, 0},
    {"DownRight", {50, 50, DownRight}, {53, 53, DownRight}, 0},
    {"on the right bound: no turn yet", {RightBound - 3, 60, DownRight}, {RightBound, 63, DownRight}, 0},
    {"past the right bound, paddle there", {RightBound - 2, 60, DownRight}, {RightBound + 1, 63, DownLeft}, 0},
    {"past the right bound, paddle missed", {RightBound - 2, 20, UpRight}, {RightBound + 1, 17, UpLeft}, 1},
    {"ball top on the paddle top is a hit", {RightBound - 2, 63, UpRight}, {RightBound + 1, 60, UpLeft}, 0, 60.0f},
    {"paddle out of sight: a point", {RightBound - 2, 130, DownRight}, {RightBound + 1, 133, UpLeft}, 1, H + 100},
    {"on the left wall: no turn yet", {3, 60, UpLeft}, {0, 57, UpLeft}, 0},
    {"past the left wall, paddle there", {0, 63, UpLeft}, {-3, 60, UpRight}, 0},
    {"past the left wall, paddle missed", {0, 100, DownLeft}, {-3, 103, DownRight}, -1},
    {"on the bottom bound: no turn yet", {50, BottomBound - 3, DownLeft}, {47, BottomBound, DownLeft}, 0},
    {"past the bottom bound", {50, BottomBound - 2, DownLeft}, {47, BottomBound + 1, UpLeft}, 0},
    {"on the top wall: no turn yet", {50, 3, UpRight}, {53, 0, UpRight}, 0},
    {"past the top wall", {50, 2, UpRight}, {53, -1, DownRight}, 0},
    {"bottom-right corner", {RightBound - 2, BottomBound - 2, DownRight}, {RightBound + 1, BottomBound + 1, UpLeft}, 1},
    {"top-right corner", {RightBound - 2, 1, UpRight}, {RightBound + 1, -2, DownLeft}, 1},
    {"bottom-left corner", {1, BottomBound - 2, DownLeft}, {-2, BottomBound + 1, UpRight}, -1},
    {"top-left corner", {1, 1, UpLeft}, {-2, -2, DownRight}, -1},
    {"beyond the right wall, already heading back", {200, 50, DownLeft}, {197, 53, DownLeft}, 0},
    {"empty direction outside the field", {-50, 500, Empty}, {-50, 500, Empty}, 0},
};

TEST(MoveBall, MovesTurnsAndScoresAsEachCaseSays)
{
    for (const auto& c : cases) {
        auto field = FieldWithBall(c.before);
        if (c.shape3Top) field.SetTop(Shape3, *c.shape3Top);
        MoveBall(field);
        EXPECT_EQ(field.Left(Shape1), c.after.left) << c.what;
        EXPECT_EQ(field.Top(Shape1), c.after.top) << c.what;
        EXPECT_EQ(field.Direction(), c.after.direction) << c.what;
        EXPECT_EQ(field.Score(), c.score) << c.what;
        EXPECT_EQ(field.Label1Caption(), "Score: " + std::to_string(c.score)) << c.what;
    }
}

TEST(MoveBall, ReachesTheBoundOnOneTickAndTurnsOnTheNext)
{
    auto field = FieldWithBall({6, 100, UpLeft});
    MoveBall(field);
    EXPECT_EQ(field.Left(Shape1), 3);
    MoveBall(field);
    EXPECT_EQ(field.Left(Shape1), 0);
    EXPECT_EQ(field.Direction(), UpLeft);
    MoveBall(field);
    EXPECT_EQ(field.Left(Shape1), -3);
    EXPECT_EQ(field.Direction(), UpRight);
    EXPECT_EQ(field.Score(), -1);  // top 91 is below the player's paddle
    MoveBall(field);
    EXPECT_EQ(field.Left(Shape1), 0);
    EXPECT_EQ(field.Direction(), UpRight);
    EXPECT_EQ(field.Score(), -1);
}

TEST(MoveBall, ReadsTheExtentsAtEachStep)
{
    auto field = FieldWithBall({50, 50, DownRight});
    field.SetScaleWidth(57.0f);   // right bound 52
    field.SetScaleHeight(60.0f);  // bottom bound 48
    field.SetTop(Shape3, -100.0f);
    MoveBall(field);
    EXPECT_EQ(field.Direction(), UpLeft);
    EXPECT_EQ(field.Score(), 1);
}

TEST(MoveBall, ComparesWithTheBoundsRoundedToSinglePrecision)
{
    // Floats near 3e8 lie 32 apart: W - 5 = 299999995 and H - 12 = 299999988
    // both round up to 3e8, and a step of 3 from 3e8 rounds back to it. A ball
    // at 3e8 is on the rounded bound, not beyond it, though beyond the exact
    // one.
    constexpr float Far = 3e8f;
    auto right = FieldWithBall({Far, 50, DownRight});
    right.SetScaleWidth(Far);
    MoveBall(right);
    EXPECT_EQ(right.Left(Shape1), Far);
    EXPECT_EQ(right.Direction(), DownRight);

    auto bottom = FieldWithBall({50, Far, DownLeft});
    bottom.SetScaleHeight(Far);
    MoveBall(bottom);
    EXPECT_EQ(bottom.Top(Shape1), Far);
    EXPECT_EQ(bottom.Direction(), DownLeft);
}

TEST(MoveBall, ScoreOverflowComesAfterTheTurn)
{
    auto field = FieldWithBall({RightBound - 2, 20, UpRight});
    field.SetScore(32767);
    EXPECT_THROW(MoveBall(field), RunTimeError);
    EXPECT_EQ(field.Direction(), UpLeft);
    EXPECT_EQ(field.Score(), 32767);
    EXPECT_EQ(field.Label1Caption(), "Score: 0");

    auto low = FieldWithBall({0, 0, DownLeft});
    low.SetScore(-32768);
    EXPECT_THROW(MoveBall(low), RunTimeError);
    EXPECT_EQ(low.Direction(), DownRight);
    EXPECT_EQ(low.Score(), -32768);
}

TEST(MoveBall, WithoutTheComputerEveryRightWallArrivalScores)
{
    auto field = FieldWithBall({10, 30, DownRight});
    field.SetTop(Shape2, -1000);
    field.SetHeight(Shape2, 3000);  // the player never misses
    field.SetTop(Shape3, H + 100);
    int arrivals = 0;
    for (int tick = 0; tick < 2000; ++tick) {
        const bool rightward = field.Direction() == DownRight || field.Direction() == UpRight;
        MoveBall(field);
        const bool leftward = field.Direction() == DownLeft || field.Direction() == UpLeft;
        if (rightward && leftward) ++arrivals;
    }
    EXPECT_GT(arrivals, 10);
    EXPECT_EQ(field.Score(), arrivals);
}

}  // namespace
}  // namespace rallo
