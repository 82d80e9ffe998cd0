// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "game/DesignValues.h"
#include "game/StandaloneField.h"

namespace rallo {
namespace {

// Known answers: the exact quotients rounded once to single precision. The
// first three differ in the last bit from a step-by-step float computation.
TEST(DesignValues, AreTheExactQuotientsRoundedOnce)
{
    EXPECT_EQ(DesignShape1.Left, 57.42500305175781f);
    EXPECT_EQ(DesignShape1.Top, 55.59003829956055f);
    EXPECT_EQ(DesignShape2.Top, 58.515830993652344f);
    EXPECT_EQ(DesignShape1.Width, 5.220454692840576f);
    EXPECT_EQ(DesignShape1.Height, 5.851583003997803f);
    EXPECT_EQ(DesignShape2.Left, 0.0f);
    EXPECT_EQ(DesignShape2.Width, 2.7733664512634277f);
    EXPECT_EQ(DesignShape2.Height, 26.514986038208008f);
    EXPECT_EQ(DesignShape3.Left, 164.44432067871094f);
    EXPECT_EQ(DesignShape3.Top, DesignShape2.Top);
    EXPECT_EQ(DesignLabel1.Width, 52.3676872253418f);
    EXPECT_EQ(DesignLabel1.Height, 3.1086535453796387f);

    float stepwise = 5280.0f * DesignScaleWidth;
    stepwise /= 15240.0f;
    EXPECT_NE(DesignShape1.Left, stepwise);
}

TEST(DesignValues, RoundToNearestWithTiesToEven)
{
    // The whole design extent maps onto the scale itself.
    EXPECT_EQ(TwipsToField(15240, DesignScaleWidth, 15240), DesignScaleWidth);
    EXPECT_EQ(TwipsToField(11115, DesignScaleHeight, 11115), DesignScaleHeight);
    // (2^24 + 1) / 2 lies halfway between two floats: ties go to the even one.
    EXPECT_EQ(TwipsToField((1 << 24) + 1, 1.0f, 2), 8388608.0f);
    EXPECT_EQ(TwipsToField((1 << 24) + 3, 1.0f, 2), 8388610.0f);
    EXPECT_EQ(TwipsToField(1, 1.0f, 3), 1.0f / 3.0f);
}

TEST(StandaloneField, StartsWithTheDesignValuesAndEmptyState)
{
    const StandaloneField field;
    EXPECT_EQ(field.ScaleWidth(), 165.74944f);
    EXPECT_EQ(field.ScaleHeight(), 135.50072f);
    EXPECT_EQ(field.Left(ShapeName::Shape1), DesignShape1.Left);
    EXPECT_EQ(field.Height(ShapeName::Shape3), DesignShape3.Height);
    EXPECT_EQ(field.Direction(), BallHeading::Empty);
    EXPECT_EQ(field.PaddleDirection(), PaddleHeading::Empty);
    EXPECT_EQ(field.Score(), 0);
    EXPECT_EQ(field.Label1Caption(), "Score: 0");
}

}  // namespace
}  // namespace rallo
