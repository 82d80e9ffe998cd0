// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FormTestAccess.h"
#include "tests/support/RunTimeErrorSetups.h"
#include "tests/window/FrontEndRecorder.h"
#include "tests/window/TestDoubles.h"
#include "tests/window/Tick.h"

namespace rallo {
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

class FormTest : public testing::Test {
protected:
    void Tick(TimerName name) { test::Tick(clock, form, name); }

    ManualClock clock;
    CountingRandom random;
    FrontEndRecorder frontEnd;
    Form form{frontEnd, clock, random};
};

TEST_F(FormTest, HoldsTheDesignValuesAndDrawsThemAtTheirPixels)
{
    EXPECT_EQ(form.Label1Caption(), "Score: 0");
    EXPECT_EQ(form.Timer(TimerName::Timer1).Interval(), 1);
    EXPECT_TRUE(form.Timer(TimerName::Timer2).Enabled());
    EXPECT_EQ(form.PixelsOf(form.Shape(Shape1)), (PixelRect{352, 304, 32, 32}));
    EXPECT_EQ(form.PixelsOf(form.Shape(Shape2)), (PixelRect{0, 320, 17, 145}));
    EXPECT_EQ(form.PixelsOf(form.Shape(Shape3)), (PixelRect{1008, 320, 17, 145}));
    EXPECT_EQ(form.PixelsOf(form.Label1()), (PixelRect{0, 0, 321, 17}));
    EXPECT_EQ(form.Left(Shape1), BallLeft);
    EXPECT_EQ(form.Top(Shape2), PaddleTop);
    EXPECT_EQ(form.Height(Shape2), PaddleHeight);
    EXPECT_EQ(form.ScaleHeight(), FieldHeight);
}

TEST_F(FormTest, TicksBeforeTheFirstRallyMoveNothingAndRepaintNothing)
{
    Tick(TimerName::Timer1);
    Tick(TimerName::Timer2);
    EXPECT_EQ(form.Left(Shape1), BallLeft);
    EXPECT_EQ(form.Top(Shape3), PaddleTop);
    EXPECT_TRUE(frontEnd.invalidated.empty());
}

TEST_F(FormTest, ATickRepaintsTheBallWhereItWasAndWhereItIs)
{
    form.Shown();
    frontEnd.invalidated.clear();
    const PixelRect before = form.PixelsOf(form.Shape(Shape1));
    Tick(TimerName::Timer1);
    const PixelRect after = form.PixelsOf(form.Shape(Shape1));
    EXPECT_NE(before, after);
    EXPECT_EQ(frontEnd.invalidated, (std::vector<PixelRect>{before, after}));
}

TEST_F(FormTest, AnEarlyWakeUpRunsNoStep)
{
    form.Shown();
    const float left = form.Left(Shape1);
    clock.now = *form.Timer(TimerName::Timer1).Deadline() - 1us;
    form.TimerFired(TimerName::Timer1);
    EXPECT_EQ(form.Left(Shape1), left);
    EXPECT_EQ(frontEnd.rearms[TimerName::Timer1], 1);
}

TEST_F(FormTest, TheFirstShowingAndEveryReturnStartARally)
{
    form.Shown();
    form.Activated();  // the window manager focuses the new window
    EXPECT_EQ(random.rallies, 1);
    EXPECT_EQ(form.Direction(), BallHeading::DownLeft);  // every draw 0.5
    form.Activated();                                    // a pop-up menu closed
    EXPECT_EQ(random.rallies, 1);
    form.SetScore(4);
    form.Deactivated();
    form.Activated();
    EXPECT_EQ(random.rallies, 2);
    EXPECT_EQ(form.Score(), 4);
}

TEST_F(FormTest, TheMouseSetsThePlayersPaddleTopUnclamped)
{
    form.MouseMoved(370.0);
    EXPECT_EQ(form.Top(Shape2), 67.6589279f);  // 370 of 741 pixels
    form.MouseMoved(-25.5);
    EXPECT_LT(form.Top(Shape2), 0.0f);
    form.MouseMoved(741.0);
    EXPECT_EQ(form.Top(Shape2), FieldHeight);
    EXPECT_EQ(form.Height(Shape2), PaddleHeight);
}

TEST_F(FormTest, OnlyTheRightButtonOpensTheMenu)
{
    form.MousePressed(LeftButton);
    form.MousePressed(MiddleButton);
    form.MousePressed(LeftButton | RightButton);
    EXPECT_EQ(frontEnd.menusShown, 0);
    form.MousePressed(RightButton);
    EXPECT_EQ(frontEnd.menusShown, 1);
}

TEST_F(FormTest, TheCheatsDoWhatTheySay)
{
    form.Shown();
    form.MenuChosen(CheatsItem::MakePaddleBigger);
    form.MenuChosen(CheatsItem::MakePaddleBigger);
    form.MenuChosen(CheatsItem::MakePaddleBigger);
    EXPECT_EQ(form.Height(Shape2), 56.5149841f);  // each 10 added in single precision
    EXPECT_EQ(form.Top(Shape2), PaddleTop);

    form.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(form.Timer(TimerName::Timer1).Interval(), 11);
    form.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(form.Timer(TimerName::Timer1).Interval(), 21);
    EXPECT_EQ(form.Timer(TimerName::Timer1).Period(), 31'250us);

    const PaddleHeading heading = form.PaddleDirection();
    form.MenuChosen(CheatsItem::StopComputerPaddle);
    EXPECT_FALSE(form.Timer(TimerName::Timer2).Enabled());
    EXPECT_EQ(form.PaddleDirection(), heading);

    form.SetTop(Shape3, 40);
    form.MenuChosen(CheatsItem::GetRidOfComputer);
    EXPECT_EQ(form.Top(Shape3), 235.500717f);
    EXPECT_FALSE(form.Timer(TimerName::Timer2).Enabled());

    // A return to the window brings the paddle back, still stopped.
    form.Deactivated();
    form.Activated();
    EXPECT_EQ(form.Top(Shape3), 67);
    EXPECT_FALSE(form.Timer(TimerName::Timer2).Enabled());
}

// Every way of ending the program, and the status it ends with.
struct Ending {
    const char* name;
    void (*end)(Form& form, ManualClock& clock);
    int status;
    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class TheEnd : public FormTest, public testing::WithParamInterface<Ending> {
protected:
    // Every event a user or a timer can send, late enough for both timers.
    void SendEveryEvent()
    {
        clock.Advance(10s);
        form.TimerFired(TimerName::Timer1);
        form.TimerFired(TimerName::Timer2);
        form.MouseMoved(500);
        form.MousePressed(RightButton);
        for (const auto item : {CheatsItem::MakePaddleBigger, CheatsItem::GetRidOfComputer, CheatsItem::SlowBallDown})
            form.MenuChosen(item);
        form.Deactivated();
        form.Activated();
        form.Shown();
        form.KeyPressed();
        form.Closed();
    }
};

TEST_P(TheEnd, EndsOnceWithItsStatusAndThenNoEventDoesAnything)
{
    form.Shown();
    frontEnd.whileReporting = [&] { SendEveryEvent(); };
    GetParam().end(form, clock);
    EXPECT_EQ(frontEnd.statuses, std::vector<int>{GetParam().status});
    EXPECT_FALSE(form.Timer(TimerName::Timer1).Enabled());
    EXPECT_FALSE(form.Timer(TimerName::Timer2).Enabled());

    const Element ball = form.Shape(Shape1), player = form.Shape(Shape2), computer = form.Shape(Shape3);
    const auto rearms = frontEnd.rearms;
    const std::size_t invalidated = frontEnd.invalidated.size(), reports = frontEnd.reports.size();
    SendEveryEvent();
    EXPECT_EQ(frontEnd.statuses.size(), 1u);
    EXPECT_EQ(random.rallies, 1);
    EXPECT_EQ(frontEnd.menusShown, 0);
    EXPECT_EQ(frontEnd.reports.size(), reports);
    EXPECT_EQ(frontEnd.rearms, rearms);
    EXPECT_EQ(frontEnd.invalidated.size(), invalidated);
    for (const auto& [now, then] : {std::pair{form.Shape(Shape1), ball}, std::pair{form.Shape(Shape2), player},
                                    std::pair{form.Shape(Shape3), computer}}) {
        EXPECT_EQ(now.Left, then.Left);
        EXPECT_EQ(now.Top, then.Top);
        EXPECT_EQ(now.Height, then.Height);
    }
    EXPECT_EQ(form.Timer(TimerName::Timer1).Interval(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TheEnd,
                         testing::Values(Ending{"AKey", [](Form& form, ManualClock&) { form.KeyPressed(); }, 0},
                                         Ending{"TheCloseBox", [](Form& form, ManualClock&) { form.Closed(); }, 0},
                                         Ending{"ARunTimeError",
                                                [](Form& form, ManualClock& clock) {
                                                    test::SetUpScoreOverflow(form);
                                                    test::Tick(clock, form, TimerName::Timer1);
                                                },
                                                1}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(FormTest, AScoreOverflowIsReportedAndEndsWithStatusOne)
{
    form.Shown();
    test::SetUpScoreOverflow(form);
    Tick(TimerName::Timer1);
    EXPECT_EQ(frontEnd.reports,
              std::vector<std::string>{"Run-time error: Overflow: Score cannot be raised past 32767"});
    EXPECT_EQ(frontEnd.statuses, std::vector<int>{1});
    EXPECT_EQ(form.Score(), 32767);
    EXPECT_EQ(form.Label1Caption(), "Score: 0");
    EXPECT_FALSE(form.Timer(TimerName::Timer1).Enabled());
    EXPECT_FALSE(form.Timer(TimerName::Timer2).Enabled());
}

TEST_F(FormTest, APeriodOverflowLeavesThePeriodAndEndsWithStatusOne)
{
    test::SetUpPeriodOverflow(form);
    form.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(frontEnd.reports, std::vector<std::string>{"Run-time error: Overflow: Timer1.Interval cannot be "
                                                         "lengthened past 2147483647 ms"});
    EXPECT_EQ(form.Timer(TimerName::Timer1).Interval(), 2147483642);
    EXPECT_EQ(frontEnd.statuses, std::vector<int>{1});
}

TEST_F(FormTest, ThePeriodMayReachTheLargest32BitValue)
{
    FormTestAccess::Timer(form, TimerName::Timer1).SetInterval(2147483637);
    form.MenuChosen(CheatsItem::SlowBallDown);
    EXPECT_EQ(form.Timer(TimerName::Timer1).Interval(), 2147483647);
    EXPECT_TRUE(frontEnd.reports.empty());
    EXPECT_TRUE(frontEnd.statuses.empty());
}

TEST_F(FormTest, ANewScoreRepaintsTheLabel)
{
    form.Shown();
    form.SetLeft(Shape1, 200);
    form.SetTop(Shape1, 10);
    form.SetDirection(BallHeading::UpRight);
    frontEnd.invalidated.clear();
    Tick(TimerName::Timer1);
    EXPECT_EQ(form.Label1Caption(), "Score: 1");
    EXPECT_NE(std::find(frontEnd.invalidated.begin(), frontEnd.invalidated.end(), PixelRect{0, 0, 321, 17}),
              frontEnd.invalidated.end());
}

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
        Add("fill", r) << " scheme " << c.index;
        Done();
    }
    void Caption(const PixelRect& r, std::string_view text) override
    {
        Add("caption", r) << ' ' << text;
        Done();
    }
    void Ball(int left, int top) override
    {
        line << "ball " << left << ',' << top;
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

class FormPaint : public FormTest, public testing::WithParamInterface<PaintCase> {};

// The elements at their design pixels: the ball at (352, 304) 32x32, the
// paddles at (0, 320) and (1008, 320) 17x145, the label at (0, 0) 321x17.
TEST_P(FormPaint, PaintsTheBackgroundThenWhatMeetsTheDirtyAreaInOrder)
{
    PaintRecorder painter;
    form.Paint(painter, GetParam().dirty);
    EXPECT_EQ(painter.calls, GetParam().calls);
}

const std::string Label = "fill 0,0 321x17 rgb 0,0,0";
const std::string Caption = "caption 0,0 321x17 Score: 0";
const std::string Paddle2[] = {"fill 0,320 17x145 scheme 8", "fill 1,321 15x143 rgb 128,255,128"};
const std::string Paddle3[] = {"fill 1008,320 17x145 scheme 8", "fill 1009,321 15x143 rgb 128,255,128"};
const std::string Ball = "ball 352,304";

INSTANTIATE_TEST_SUITE_P(
    Areas, FormPaint,
    testing::Values(PaintCase{"TheWholeClient",
                              {{0, 0, 1016, 741}},
                              {"fill 0,0 1016x741 scheme 7", Label, Caption, Paddle2[0], Paddle2[1], Paddle3[0],
                               Paddle3[1], Ball}},
                    PaintCase{"InsideTheBall", {{360, 310, 4, 4}}, {"fill 360,310 4x4 scheme 7", Ball}},
                    // Edges are half-open: a box that ends where the area starts misses it.
                    PaintCase{"BesideTheLabelAndAbovePaddle2", {{0, 17, 321, 303}}, {"fill 0,17 321x303 scheme 7"}},
                    PaintCase{"ThePaddlesOuterColumns",
                              {{16, 464, 1, 1}, {1008, 320, 1, 1}},
                              {"fill 16,464 1x1 scheme 7", "fill 1008,320 1x1 scheme 7", Paddle2[0], Paddle2[1],
                               Paddle3[0], Paddle3[1]}},
                    PaintCase{"AnEmptyArea", {{352, 304, 0, 32}}, {"fill 352,304 0x32 scheme 7"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rallo
