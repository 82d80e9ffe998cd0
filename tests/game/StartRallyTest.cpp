// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/StandaloneField.h"
#include "game/StartRally.h"

namespace rallo {
namespace {

using enum BallHeading;
constexpr auto Up = PaddleHeading::Up;
constexpr auto Down = PaddleHeading::Down;
using enum ShapeName;

constexpr float Largest = 1.0f - 0x1p-24f;  // the largest fraction below 1

struct Case {
    std::array<float, 5> draws;
    float left;
    float top;
    BallHeading direction;
    float paddleTop;
    PaddleHeading paddleDirection;
};

// Left = floor(r2 x W), Top = floor(r3 x H), paddle top = floor(r5 x H).
const Case cases[] = {
    // Each product lies a little below a whole number, 4.99999996..., 18.9999996...
    // and 22.9999996..., and rounds up to it in single precision: only products
    // formed wider than a float floor to 4, 18 and 22.
    {{0, 0.030166015f, 0.140220657f, 0, 0.169740796f}, 4, 18, UpLeft, 22, Up},
    {{0, 0, 0, 0, 0}, 0, 0, UpLeft, 0, Up},
    {{Largest, Largest, Largest, Largest, Largest}, 165, 135, DownRight, 135, Down},
    {{0.25f, 0.5f, 0.5f, 0.5f, 0.5f}, 82, 67, UpRight, 67, Down},
    {{0.5f, 0.001f, 0.07f, 0.49999997f, 0.2f}, 0, 9, DownLeft, 27, Up},
    {{0.75f, 0.9f, 0.1f, 0.5f, 0.99f}, 149, 13, DownRight, 134, Down},
    {{0.24999999f, 0.0603f, 0.0074f, 0, 0.0073f}, 9, 1, UpLeft, 0, Up},
};

TEST(StartRally, PlacesTheBallAndPaddleFromTheFiveDraws)
{
    for (const auto& c : cases) {
        StandaloneField field;
        FixedDraws draws(c.draws);
        StartRally(field, draws);
        const auto label = testing::PrintToString(c.draws);
        EXPECT_EQ(field.Left(Shape1), c.left) << label;
        EXPECT_EQ(field.Top(Shape1), c.top) << label;
        EXPECT_EQ(field.Direction(), c.direction) << label;
        EXPECT_EQ(field.Top(Shape3), c.paddleTop) << label;
        EXPECT_EQ(field.PaddleDirection(), c.paddleDirection) << label;
    }
}

TEST(StartRally, FloorsTowardMinusInfinityOnOtherExtents)
{
    StandaloneField field;
    field.SetScaleWidth(-20.0f);
    field.SetScaleHeight(10.5f);
    const std::array<float, 5> draws = {0, 0.5f, 0.5f, 0, 0.5f};
    FixedDraws source(draws);
    StartRally(field, source);
    EXPECT_EQ(field.Left(Shape1), -10.0f);
    EXPECT_EQ(field.Top(Shape1), 5.0f);  // floor(5.25 - 10) + 10
    EXPECT_EQ(field.Top(Shape3), 5.0f);
}

// A draw outside [0, 1), at any of the five, is the source's fault and
// places nothing past it: the first would index past the four headings.
TEST(StartRally, RefusesADrawOutsideZeroToOne)
{
    for (const float bad : {1.0f, -0x1p-149f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (std::size_t at = 0; at < 5; ++at) {
            std::array<float, 5> draws = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
            draws[at] = bad;
            StandaloneField field;
            FixedDraws source(draws);
            EXPECT_THROW(StartRally(field, source), std::logic_error) << bad << " at " << at;
            if (at == 0) { EXPECT_EQ(field.Direction(), BallHeading::Empty); }
        }
    }
}

// Logs each reseed as R and each draw as D.
class LoggingSource final : public RandomSource {
public:
    void Reseed() override { log += 'R'; }
    float RandomFraction() override
    {
        log += 'D';
        return 0.5f;
    }
    std::string log;
};

TEST(StartRally, ReseedsBeforeItsDrawsEachTimeAndLeavesTheRestAlone)
{
    StandaloneField field;
    field.SetScore(-7);
    field.SetTop(Shape2, 12.5f);
    field.SetHeight(Shape2, 46.5f);
    field.SetHeight(Shape3, 30.25f);
    LoggingSource source;
    StartRally(field, source);
    StartRally(field, source);
    EXPECT_EQ(source.log, "RDDDDDRDDDDD");
    EXPECT_EQ(field.Score(), -7);
    EXPECT_EQ(field.Label1Caption(), "Score: 0");
    EXPECT_EQ(field.Top(Shape2), 12.5f);
    EXPECT_EQ(field.Height(Shape2), 46.5f);
    EXPECT_EQ(field.Height(Shape3), 30.25f);
}

}  // namespace
}  // namespace rallo
