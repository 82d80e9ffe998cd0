// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>

#include "window/core/WindowFit.h"

namespace rallo {
namespace {

// A screen's available area and scale, the frame, and the window fitted to
// it. Title bars are 20 device pixels, as openbox draws them.
struct FitCase {
    const char* name;
    PixelRect available;
    double screenScale;
    FrameExtents frame;
    ClientSize client;
    ClientSize outer;
    std::optional<PixelPoint> place;  // only where the design size does not fit
    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

constexpr FrameExtents TitleBar{0, 20, 0, 0};

class WindowFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, ChoosesTheClientAndPlacesTheFrame)
{
    const FitCase& c = GetParam();
    const WindowFit fit = FitWindow(c.available, c.screenScale, c.frame);
    EXPECT_EQ(fit.client.width, c.client.width);
    EXPECT_EQ(fit.client.height, c.client.height);
    EXPECT_EQ(fit.place, c.place);
    // The client is whole device pixels, and the frame holds it exactly.
    EXPECT_DOUBLE_EQ(fit.deviceClient.width, fit.client.width * c.screenScale);
    EXPECT_DOUBLE_EQ(fit.deviceClient.height, fit.client.height * c.screenScale);
    EXPECT_EQ(fit.deviceOuter.width, c.outer.width);
    EXPECT_EQ(fit.deviceOuter.height, c.outer.height);
    EXPECT_EQ(fit.deviceOuter.width, fit.deviceClient.width + c.frame.left + c.frame.right);
    EXPECT_EQ(fit.deviceOuter.height, fit.deviceClient.height + c.frame.top + c.frame.bottom);
    // Where it moves, it is all on the area unless not even a step fits.
    if (fit.place && fit.client.width > 1) {
        EXPECT_GE(fit.place->left, c.available.left);
        EXPECT_GE(fit.place->top, c.available.top);
        EXPECT_LE(fit.place->left + fit.deviceOuter.width, c.available.left + c.available.width);
        EXPECT_LE(fit.place->top + fit.deviceOuter.height, c.available.top + c.available.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFitTest,
    testing::Values(
        FitCase{"FullHdKeepsTheDesign", {0, 0, 1920, 1080}, 1, TitleBar, {1016, 741}, {1016, 761}, std::nullopt},
        FitCase{"SmallScreenShrinksToItsHeight",
                {0, 0, 1280, 720},
                1,
                TitleBar,
                {959, 700},
                {959, 720},
                PixelPoint{160, 0}},
        FitCase{"PanelAtTheBottom", {0, 0, 1366, 728}, 1, TitleBar, {970, 708}, {970, 728}, PixelPoint{198, 0}},
        // 924 x 674 logical pixels are 1386 x 1011 device pixels: every
        // side an even number of logical pixels at 1.5, and the client's
        // corner too, at 267, 69.
        FitCase{"PanelAtTheTopAtOneAndAHalf",
                {0, 48, 1920, 1032},
                1.5,
                TitleBar,
                {924, 674},
                {1386, 1031},
                PixelPoint{267, 49}},
        // A panel 76 device pixels wide on the left: the area's edge is on
        // no step of 3 device pixels at 1.5, the client's corner is, at
        // 270, 21.
        FitCase{"PanelOffTheStepAtOneAndAHalf",
                {76, 0, 1844, 1080},
                1.5,
                TitleBar,
                {968, 706},
                {1452, 1079},
                PixelPoint{270, 1}},
        FitCase{"QuadHdAtTwo", {0, 0, 2560, 1440}, 2, TitleBar, {973, 710}, {1946, 1440}, PixelPoint{306, 0}},
        // The design's 741 rows are 1852.5 device pixels at 2.5: one fewer.
        FitCase{"UltraHdAtTwoAndAHalf", {0, 0, 3840, 2160}, 2.5, TitleBar, {1016, 740}, {2540, 1870}, std::nullopt},
        FitCase{
            "QuarterStepsAtOneAndAQuarter", {0, 0, 1920, 1080}, 1.25, TitleBar, {1016, 740}, {1270, 945}, std::nullopt},
        FitCase{"QuarterStepsWhereItShrinks",
                {0, 0, 1920, 1080},
                1.75,
                TitleBar,
                {828, 604},
                {1449, 1077},
                PixelPoint{231, 1}},
        FitCase{"FrameOnEverySide",
                {0, 0, 1280, 720},
                1,
                FrameExtents{4, 24, 4, 4},
                {948, 692},
                {956, 720},
                PixelPoint{162, 0}},
        FitCase{"SecondScreenToTheRight",
                {1920, 0, 1280, 1024},
                1,
                FrameExtents{0, 0, 0, 0},
                {1016, 741},
                {1016, 741},
                std::nullopt},
        FitCase{"TinyScreen", {0, 0, 100, 50}, 1, TitleBar, {41, 30}, {41, 50}, PixelPoint{29, 0}},
        // Smaller than the frame alone: one step, at the area's top.
        FitCase{"AreaSmallerThanTheFrame", {10, 10, 8, 8}, 1, TitleBar, {1, 1}, {1, 21}, PixelPoint{13, 10}}));

TEST(PixelStepTest, IsTheSmallestWholeLogicalLengthThatIsWholeDevicePixels)
{
    const std::pair<double, int> steps[] = {
        {1, 1},   {2, 1},   {3, 1},    {1.25, 4},    {1.5, 2}, {1.75, 4},
        {2.5, 2}, {0.5, 2}, {1.1, 10}, {4.0 / 3, 3}, {1.17, 1}};  // none up to 16: 1
    for (const auto& [ratio, step] : steps) EXPECT_EQ(PixelStep(ratio), step) << "at " << ratio;
}

struct FitClientCase {
    double width;
    double height;
    double ratio;
    bool grow;
    int clientWidth;
    int clientHeight;
};

TEST(FitClientTest, GrowsOnlyWhenAskedAndKeepsWholeSteps)
{
    const FitClientCase cases[] = {
#include "tests/window/core/FitClientCases.inc"
    };
    for (const FitClientCase& c : cases) {
        const ClientSize client = FitClient(c.width, c.height, PixelStep(c.ratio), c.grow);
        EXPECT_EQ(std::pair(client.width, client.height), std::pair(c.clientWidth, c.clientHeight))
            << c.width << " x " << c.height << " at " << c.ratio << (c.grow ? ", grown" : "");
    }
}

TEST(FittedDotsPerInchTest, ShrinksTheLabelWithTheField)
{
    EXPECT_EQ(FittedDotsPerInch(96, {1016, 741}), 96);
    EXPECT_EQ(FittedDotsPerInch(96, {1016, 740}), 96);
    EXPECT_EQ(FittedDotsPerInch(96, {959, 700}), 91);
    EXPECT_EQ(FittedDotsPerInch(144, {924, 674}), 131);
}

}  // namespace
}  // namespace rallo
