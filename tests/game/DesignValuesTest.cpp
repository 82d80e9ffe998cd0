// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/DesignValues.h"
#include "game/StandaloneField.h"

namespace rallo {
namespace {

// Known answers: twips x W / 15240 and twips x H / 11115, worked out exactly
// and rounded once to single precision. The Tops of the ball and of both
// paddles and the ball's Left are one bit above what multiplying and then
// dividing in float gives.
struct Known {
    const char* name;
    Element design;
    Element expected;
};

const Known known[] = {
    {"Shape1", DesignShape1, {57.42500305175781f, 55.59003829956055f, 5.220454692840576f, 5.851583003997803f}},
    {"Shape2", DesignShape2, {0.0f, 58.515830993652344f, 2.7733664512634277f, 26.514986038208008f}},
    {"Shape3", DesignShape3, {164.44432067871094f, 58.515830993652344f, 2.7733664512634277f, 26.514986038208008f}},
    {"Label1", DesignLabel1, {0.0f, 0.0f, 52.3676872253418f, 3.1086535453796387f}},
};

TEST(DesignValues, AreTheExactQuotientsRoundedOnce)
{
    for (const auto& k : known) {
        EXPECT_EQ(k.design.Left, k.expected.Left) << k.name;
        EXPECT_EQ(k.design.Top, k.expected.Top) << k.name;
        EXPECT_EQ(k.design.Width, k.expected.Width) << k.name;
        EXPECT_EQ(k.design.Height, k.expected.Height) << k.name;
    }
}

TEST(DesignValues, RoundToNearestWithTiesToEven)
{
    // The whole design extent maps onto the scale itself.
    EXPECT_EQ(TwipsToField(15240, DesignScaleWidth, 15240), 165.7494354248047f);
    EXPECT_EQ(TwipsToField(11115, DesignScaleHeight, 11115), 135.50071716308594f);
    // (2^24 + 1) / 2 lies halfway between two floats: ties go to the even one.
    EXPECT_EQ(TwipsToField((1 << 24) + 1, 1.0f, 2), 8388608.0f);
    EXPECT_EQ(TwipsToField((1 << 24) + 3, 1.0f, 2), 8388610.0f);
    // 1/3 = 0x1.5555555...p-2 rounds up to 0x1.555556p-2; 2/3 likewise.
    EXPECT_EQ(TwipsToField(1, 1.0f, 3), 0x1.555556p-2f);
    EXPECT_EQ(TwipsToField(2, 1.0f, 3), 0x1.555556p-1f);
    // 7/10 = 0x1.6666666...p-1 rounds down.
    EXPECT_EQ(TwipsToField(7, 1.0f, 10), 0x1.666666p-1f);
    EXPECT_EQ(TwipsToField(0, 1.0f, 3), 0.0f);
}

TEST(StandaloneField, StartsWithTheDesignValuesAndEmptyState)
{
    const StandaloneField field;
    EXPECT_EQ(field.ScaleWidth(), 165.7494354248047f);
    EXPECT_EQ(field.ScaleHeight(), 135.50071716308594f);
    const ShapeName shapes[] = {ShapeName::Shape1, ShapeName::Shape2, ShapeName::Shape3};
    for (const ShapeName shape : shapes) {
        const auto& k = known[static_cast<int>(shape)];
        EXPECT_EQ(field.Left(shape), k.expected.Left) << k.name;
        EXPECT_EQ(field.Top(shape), k.expected.Top) << k.name;
        EXPECT_EQ(field.Height(shape), k.expected.Height) << k.name;
    }
    EXPECT_EQ(field.Direction(), BallHeading::Empty);
    EXPECT_EQ(field.PaddleDirection(), PaddleHeading::Empty);
    EXPECT_EQ(field.Score(), 0);
    EXPECT_EQ(field.Label1Caption(), "Score: 0");
}

}  // namespace
}  // namespace rallo
