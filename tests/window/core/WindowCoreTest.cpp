// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FrontEndRecorder.h"
#include "tests/support/RunTimeErrorSetups.h"
#include "tests/support/TestDoubles.h"
#include "tests/support/Tick.h"
#include "tests/support/WindowCoreTestAccess.h"

namespace rallo {

void PrintTo(const PixelRect& rect, std::ostream* out)
{
    *out << rect.left << ',' << rect.top << ' ' << rect.width << 'x' << rect.height;
}

namespace {

using namespace std::chrono_literals;
using enum ShapeName;
using test::CountingRandom;
using test::FrontEndRecorder;
using test::ManualClock;

// Known answers in field units at the design size: each the float nearest to
// twips x ScaleHeight / 11115 (or x ScaleWidth / 15240), worked out exactly.
constexpr float BallLeft = 57.4250031f;     // 5280 twips
constexpr float PaddleTop = 58.515831f;     // both paddles     // 4800 twips
constexpr float PaddleHeight = 26.514986f;  // 2175 twips
constexpr float FieldHeight = 135.500717f;  // ScaleHeight

class WindowCoreTest : public testing::Test {
protected:
    void Tick(TimerName name) { test::Tick(clock, core, name); }

    ManualClock clock;
    CountingRandom random;
    FrontEndRecorder frontEnd;
    WindowCore core{frontEnd, clock, random};
};

TEST_F(WindowCoreTest, HoldsTheDesignValuesAndDrawsThemAtTheirPixels)
{
    EXPECT_EQ(core.Label1Caption(), "Score: 0");
    EXPECT_EQ(core.Timer(TimerName::Timer1).Interval(), 1);
    EXPECT_TRUE(core.Timer(TimerName::Timer2).Enabled());
    EXPECT_EQ(core.PixelsOf(core.Shape(Shape1)), (PixelRect{352, 304, 32, 32}));
    EXPECT_EQ(core.PixelsOf(core.Shape(Shape2)), (PixelRect{0, 320, 17, 145}));
    EXPECT_EQ(core.PixelsOf(core.Shape(Shape3)), (PixelRect{1008, 320, 17, 145}));
    EXPECT_EQ(core.PixelsOf(core.Label1()), (PixelRect{0, 0, 321, 17}));
    EXPECT_EQ(core.Left(Shape1), BallLeft);
    EXPECT_EQ(core.Top(Shape2), PaddleTop);
    EXPECT_EQ(core.Height(Shape2), PaddleHeight);
    EXPECT_EQ(core.ScaleHeight(), FieldHeight);
}

// Made, the core asks nothing of the front end and its timers count
// nothing; once the window can hold timers both start and are armed, before
// the window is shown.
TEST_F(WindowCoreTest, CreatedStartsAndArmsBothTimersOnce)
{
    EXPECT_TRUE(frontEnd.rearms.empty());
    clock.Advance(5s);
    for (const auto name : {TimerName::Timer1, TimerName::Timer2})
        EXPECT_FALSE(core.Timer(name).Deadline().has_value());
    core.Created();
    EXPECT_EQ(frontEnd.rearms, (std::map<TimerName, int>{{TimerName::Timer1, 1}, {TimerName::Timer2, 1}}));
    for (const auto name : {TimerName::Timer1, TimerName::Timer2})
        EXPECT_EQ(core.Timer(name).MillisecondsToDeadline(), 16);
}

TEST_F(WindowCoreTest, TicksBeforeTheFirstRallyMoveNothingAndRepaintNothing)
{
    core.Created();
    Tick(TimerName::Timer1);
    Tick(TimerName::Timer2);
    EXPECT_EQ(core.Left(Shape1), BallLeft);
    EXPECT_EQ(core.Top(Shape3), PaddleTop);
    EXPECT_TRUE(frontEnd.invalidated.empty());
}

TEST_F(WindowCoreTest, ATickRepaintsTheBallWhereItWasAndWhereItIs)
{
    core.Created();
    core.Shown();
    frontEnd.invalidated.clear();
    const PixelRect before = core.PixelsOf(core.Shape(Shape1));
    Tick(TimerName::Timer1);
    const PixelRect after = core.PixelsOf(core.Shape(Shape1));
    EXPECT_NE(before, after);
    EXPECT_EQ(frontEnd.invalidated, (std::vector<PixelRect>{before, after}));
}

TEST_F(WindowCoreTest, AnEarlyWakeUpRunsNoStep)
{
    core.Created();
    core.Shown();
    const float left = core.Left(Shape1);
    const int armed = frontEnd.rearms[TimerName::Timer1];
    clock.now = *core.Timer(TimerName::Timer1).Deadline() - 1us;
    core.TimerFired(TimerName::Timer1);
    EXPECT_EQ(core.Left(Shape1), left);
    EXPECT_EQ(frontEnd.rearms[TimerName::Timer1], armed + 1);
}

TEST_F(WindowCoreTest, TheFirstShowingAndEveryReturnStartARally)
{
    core.Created();
    core.Shown();
    core.Activated();  // the window manager focuses the new window
    EXPECT_EQ(random.rallies, 1);
    EXPECT_EQ(core.Direction(), BallHeading::DownLeft);  // every draw 0.5
    core.Activated();                                    // a pop-up menu closed
    EXPECT_EQ(random.rallies, 1);
    WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) { field.SetScore(4); });
    core.Deactivated();
    core.Activated();
    EXPECT_EQ(random.rallies, 2);
    EXPECT_EQ(core.Score(), 4);
}

TEST_F(WindowCoreTest, TheMouseSetsThePlayersPaddleTopUnclamped)
{
    core.MouseMoved(370.0);
    EXPECT_EQ(core.Top(Shape2), 67.6589279f);  // 370 of 741 pixels
    core.MouseMoved(-25.5);
    EXPECT_LT(core.Top(Shape2), 0.0f);
    core.MouseMoved(741.0);
    EXPECT_EQ(core.Top(Shape2), FieldHeight);
    EXPECT_EQ(core.Height(Shape2), PaddleHeight);
}

TEST_F(WindowCoreTest, OnlyTheRightButtonOpensTheMenu)
{
    core.MousePressed(LeftButton);
    core.MousePressed(MiddleButton);
    core.MousePressed(LeftButton | RightButton);
    EXPECT_EQ(frontEnd.menusShown, 0);
    core.MousePressed(RightButton);
    EXPECT_EQ(frontEnd.menusShown, 1);
}

TEST_F(WindowCoreTest, TheCheatsDoWhatTheySay)
{
    core.Created();
    core.Shown();
    core.MenuChosen(CheatsItem::MakePaddleBigger);
    core.MenuChosen(CheatsItem::MakePaddleBigger);
    core.MenuChosen(CheatsItem::MakePaddleBigger);
    EXPECT_EQ(core.Height(Shape2), 56.5149841f);  // each 10 added in single precision
    EXPECT_EQ(core.Top(Shape2), PaddleTop);

    core.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(core.Timer(TimerName::Timer1).Interval(), 11);
    core.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(core.Timer(TimerName::Timer1).Interval(), 21);
    EXPECT_EQ(core.Timer(TimerName::Timer1).Period(), 31'250us);

    const PaddleHeading heading = core.PaddleDirection();
    core.MenuChosen(CheatsItem::StopComputerPaddle);
    EXPECT_FALSE(core.Timer(TimerName::Timer2).Enabled());
    EXPECT_EQ(core.PaddleDirection(), heading);

    WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) { field.SetTop(Shape3, 40); });
    core.MenuChosen(CheatsItem::GetRidOfComputer);
    EXPECT_EQ(core.Top(Shape3), 235.500717f);
    EXPECT_FALSE(core.Timer(TimerName::Timer2).Enabled());

    // A return to the window brings the paddle back, still stopped.
    core.Deactivated();
    core.Activated();
    EXPECT_EQ(core.Top(Shape3), 67);
    EXPECT_FALSE(core.Timer(TimerName::Timer2).Enabled());
}

// Every way of ending the program, and the status it ends with.
struct Ending {
    const char* name;
    void (*end)(WindowCore& core, ManualClock& clock);
    int status;
    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class TheEnd : public WindowCoreTest, public testing::WithParamInterface<Ending> {
protected:
    // Every event a user or a timer can send, late enough for both timers.
    void SendEveryEvent()
    {
        clock.Advance(10s);
        core.Created();
        core.TimerFired(TimerName::Timer1);
        core.TimerFired(TimerName::Timer2);
        core.MouseMoved(500);
        core.MousePressed(RightButton);
        for (const auto item : {CheatsItem::MakePaddleBigger, CheatsItem::GetRidOfComputer, CheatsItem::SlowBallDown})
            core.MenuChosen(item);
        core.Deactivated();
        core.Activated();
        core.Shown();
        core.KeyPressed();
        core.Closed();
    }
};

TEST_P(TheEnd, EndsOnceWithItsStatusAndThenNoEventDoesAnything)
{
    core.Created();
    core.Shown();
    frontEnd.whileReporting = [&] { SendEveryEvent(); };
    GetParam().end(core, clock);
    EXPECT_EQ(frontEnd.statuses, std::vector<int>{GetParam().status});
    EXPECT_FALSE(core.Timer(TimerName::Timer1).Enabled());
    EXPECT_FALSE(core.Timer(TimerName::Timer2).Enabled());

    const Element ball = core.Shape(Shape1), player = core.Shape(Shape2), computer = core.Shape(Shape3);
    const auto rearms = frontEnd.rearms;
    const std::size_t invalidated = frontEnd.invalidated.size(), reports = frontEnd.reports.size();
    SendEveryEvent();
    EXPECT_EQ(frontEnd.statuses.size(), 1u);
    EXPECT_EQ(random.rallies, 1);
    EXPECT_EQ(frontEnd.menusShown, 0);
    EXPECT_EQ(frontEnd.reports.size(), reports);
    EXPECT_EQ(frontEnd.rearms, rearms);
    EXPECT_EQ(frontEnd.invalidated.size(), invalidated);
    for (const auto& [now, then] : {std::pair{core.Shape(Shape1), ball}, std::pair{core.Shape(Shape2), player},
                                    std::pair{core.Shape(Shape3), computer}}) {
        EXPECT_EQ(now.Left, then.Left);
        EXPECT_EQ(now.Top, then.Top);
        EXPECT_EQ(now.Height, then.Height);
    }
    EXPECT_EQ(core.Timer(TimerName::Timer1).Interval(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TheEnd,
                         testing::Values(Ending{"AKey", [](WindowCore& core, ManualClock&) { core.KeyPressed(); }, 0},
                                         Ending{"TheCloseBox", [](WindowCore& core, ManualClock&) { core.Closed(); },
                                                0},
                                         Ending{"ARunTimeError",
                                                [](WindowCore& core, ManualClock& clock) {
                                                    test::SetUpScoreOverflow(core);
                                                    test::Tick(clock, core, TimerName::Timer1);
                                                },
                                                1}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(WindowCoreTest, AScoreOverflowIsReportedAndEndsWithStatusOne)
{
    core.Created();
    core.Shown();
    test::SetUpScoreOverflow(core);
#if GTEST_HAS_STREAM_REDIRECTION
    // The line is on standard error before the box goes up.
    std::string printed;
    testing::internal::CaptureStderr();
    frontEnd.whileReporting = [&] { printed = testing::internal::GetCapturedStderr(); };
#endif
    // The ball's last move, onto the right edge here, is repainted before the box
    // goes up, which the program does not outlive.
    WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) { field.SetLeft(Shape1, 159); });
    const PixelRect before = core.PixelsOf(core.Shape(Shape1));
    frontEnd.invalidated.clear();
    std::vector<PixelRect> repainted;
    const auto reporting = frontEnd.whileReporting;
    frontEnd.whileReporting = [&] {
        repainted = frontEnd.invalidated;
        if (reporting) reporting();
    };
    Tick(TimerName::Timer1);
    const PixelRect after = core.PixelsOf(core.Shape(Shape1));
    EXPECT_NE(before, after);
    EXPECT_EQ(repainted, (std::vector<PixelRect>{before, Intersection(after, {0, 0, 1016, 741})}));
    EXPECT_EQ(frontEnd.reports,
              std::vector<std::string>{"Run-time error: Overflow: Score cannot be raised past 32767"});
#if GTEST_HAS_STREAM_REDIRECTION
    EXPECT_EQ(printed, "rallo: Run-time error: Overflow: Score cannot be raised past 32767\n");
#endif
    EXPECT_EQ(frontEnd.statuses, std::vector<int>{1});
    EXPECT_EQ(core.Score(), 32767);
    EXPECT_EQ(core.Label1Caption(), "Score: 0");
    EXPECT_FALSE(core.Timer(TimerName::Timer1).Enabled());
    EXPECT_FALSE(core.Timer(TimerName::Timer2).Enabled());
}

TEST_F(WindowCoreTest, APeriodOverflowLeavesThePeriodAndEndsWithStatusOne)
{
    test::SetUpPeriodOverflow(core);
    core.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(frontEnd.reports, std::vector<std::string>{"Run-time error: Overflow: Timer1.Interval cannot be "
                                                         "lengthened past 2147483647 ms"});
    EXPECT_EQ(core.Timer(TimerName::Timer1).Interval(), 2147483642);
    EXPECT_EQ(frontEnd.statuses, std::vector<int>{1});
}

TEST_F(WindowCoreTest, ThePeriodMayReachTheLargest32BitValue)
{
    WindowCoreTestAccess::Timer(core, TimerName::Timer1).SetInterval(2147483637);
    core.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(core.Timer(TimerName::Timer1).Interval(), 2147483647);
    EXPECT_TRUE(frontEnd.reports.empty());
    EXPECT_TRUE(frontEnd.statuses.empty());
}

TEST_F(WindowCoreTest, ANewScoreRepaintsTheLabel)
{
    core.Created();
    core.Shown();
    WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) {
        field.SetLeft(Shape1, 200);
        field.SetTop(Shape1, 10);
        field.SetDirection(BallHeading::UpRight);
    });
    frontEnd.invalidated.clear();
    Tick(TimerName::Timer1);
    EXPECT_EQ(core.Label1Caption(), "Score: 1");
    EXPECT_NE(std::find(frontEnd.invalidated.begin(), frontEnd.invalidated.end(), PixelRect{0, 0, 321, 17}),
              frontEnd.invalidated.end());
}

// An element partly or wholly off the client area is repainted only where it
// is on it, and a rectangle with nothing on it is never passed on.
struct ClipCase {
    const char* name;
    void (*act)(WindowCore& core);
    std::vector<PixelRect> invalidated;
    friend void PrintTo(const ClipCase& clipCase, std::ostream* out) { *out << clipCase.name; }
};

class WindowCoreClip : public WindowCoreTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(WindowCoreClip, RepaintsOnlyWhatIsOnTheClientArea)
{
    GetParam().act(core);
    EXPECT_EQ(frontEnd.invalidated, GetParam().invalidated);
}

// The client is 1016 x 741; the ball is at (352, 304) 32x32, the paddles at
// (0, 320) and (1008, 320) 17x145, the computer's 9 pixels past the right
// edge. A change set up through the rules' field is repainted as it is made.
INSTANTIATE_TEST_SUITE_P(
    OffTheClient, WindowCoreClip,
    testing::Values(
        ClipCase{"APaddlePartlyAboveTheTop",
                 [](WindowCore& core) { core.MouseMoved(-30); },
                 {{0, 320, 17, 145}, {0, 0, 17, 115}}},
        ClipCase{"APaddleBelowTheBottom", [](WindowCore& core) { core.MouseMoved(800); }, {{0, 320, 17, 145}}},
        ClipCase{"TheComputersPaddleRemoved",
                 [](WindowCore& core) { core.MenuChosen(CheatsItem::GetRidOfComputer); },
                 {{1008, 320, 8, 145}}},
        ClipCase{"ABallPastTheRightWall",
                 [](WindowCore& core) {
                     WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) { field.SetLeft(Shape1, 165); });
                 },
                 {{352, 304, 32, 32}, {1011, 304, 5, 32}}},
        ClipCase{"ABallWhollyPastTheLeftWall",
                 [](WindowCore& core) {
                     WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) { field.SetLeft(Shape1, -10); });
                 },
                 {{352, 304, 32, 32}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A painter that records each primitive as a line.
class PaintRecorder final : public Painter {
public:
    void Fill(const PixelRect& r, Rgb c) override
    {
        Add("fill", r) << " rgb " << int{c.red} << ',' << int{c.green} << ',' << int{c.blue};
        Done();
    }
    void Fill(const PixelRect& r, SchemeColour c) override
    {
        Add("fill", r) << (c.role == SchemeRole::MenuText ? " menu-text" : " window-text");
        Done();
    }
    void Caption(const PixelRect& r, std::string_view text) override
    {
        Add("caption", r) << ' ' << text;
        Done();
    }
    void Ball(const PixelRect& r) override
    {
        Add("ball", r);
        Done();
    }

    std::vector<std::string> calls;

private:
    std::ostringstream& Add(const char* what, const PixelRect& r)
    {
        line << what << ' ' << r.left << ',' << r.top << ' ' << r.width << 'x' << r.height;
        return line;
    }
    void Done()
    {
        calls.push_back(line.str());
        line.str({});
    }
    std::ostringstream line;
};

struct PaintCase {
    const char* name;
    std::vector<PixelRect> dirty;
    std::vector<std::string> calls;
};

void PrintTo(const PaintCase& paintCase, std::ostream* out) { *out << paintCase.name; }

class WindowCorePaint : public WindowCoreTest, public testing::WithParamInterface<PaintCase> {};

// The elements at their design pixels: the ball at (352, 304) 32x32, the
// paddles at (0, 320) and (1008, 320) 17x145, the label at (0, 0) 321x17.
TEST_P(WindowCorePaint, PaintsTheBackgroundThenWhatMeetsTheDirtyAreaInOrder)
{
    PaintRecorder painter;
    core.Paint(painter, GetParam().dirty);
    EXPECT_EQ(painter.calls, GetParam().calls);
}

const std::string Label = "fill 0,0 321x17 rgb 0,0,0";
const std::string Caption = "caption 0,0 321x17 Score: 0";
const std::string Paddle2[] = {"fill 0,320 17x145 window-text", "fill 1,321 15x143 rgb 128,255,128"};
const std::string Paddle3[] = {"fill 1008,320 17x145 window-text", "fill 1009,321 15x143 rgb 128,255,128"};
const std::string Ball = "ball 352,304 32x32";

INSTANTIATE_TEST_SUITE_P(
    Areas, WindowCorePaint,
    testing::Values(PaintCase{"TheWholeClient",
                              {{0, 0, 1016, 741}},
                              {"fill 0,0 1016x741 menu-text", Label, Caption, Paddle2[0], Paddle2[1], Paddle3[0],
                               Paddle3[1], Ball}},
                    PaintCase{"InsideTheBall", {{360, 310, 4, 4}}, {"fill 360,310 4x4 menu-text", Ball}},
                    // Edges are half-open: a box that ends where the area starts misses it.
                    PaintCase{"BesideTheLabelAndAbovePaddle2", {{0, 17, 321, 303}}, {"fill 0,17 321x303 menu-text"}},
                    PaintCase{"ThePaddlesOuterColumns",
                              {{16, 464, 1, 1}, {1008, 320, 1, 1}},
                              {"fill 16,464 1x1 menu-text", "fill 1008,320 1x1 menu-text", Paddle2[0], Paddle2[1],
                               Paddle3[0], Paddle3[1]}},
                    PaintCase{"AnEmptyArea", {{352, 304, 0, 32}}, {"fill 352,304 0x32 menu-text"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rallo
