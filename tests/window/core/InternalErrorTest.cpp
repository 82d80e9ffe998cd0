// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// An exception other than the game's run-time error, in a process of its own:
// a fault of the program ends it as a crash does, never through the game's
// report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

#include "tests/support/FrontEndRecorder.h"
#include "tests/support/RunTimeErrorSetups.h"
#include "tests/support/TestDoubles.h"
#include "tests/support/Tick.h"

namespace rallo {
namespace {

// A run in a core of its own; a report of the game's ends the process with
// status 0, which is no death.
struct Game {
    test::ManualClock clock;
    test::CountingRandom random;
    test::FrontEndRecorder frontEnd;
    WindowCore core{frontEnd, clock, random};
    Game()
    {
        frontEnd.whileReporting = [] { std::_Exit(0); };
    }
};

// The fault is thrown from the front end's menu.
void PressRightButtonThrowing(const std::function<void()>& fault)
{
    Game run;
    run.frontEnd.whileShowingMenu = fault;
    run.core.MousePressed(RightButton);
}

TEST(InternalErrorDeathTest, AFaultIsOneLineAndAnAbortNotTheGamesReport)
{
    EXPECT_DEATH(PressRightButtonThrowing([] { throw std::logic_error("no draws left"); }),
                 "^rallo: internal error: no draws left\n");
    EXPECT_DEATH(PressRightButtonThrowing([] { throw std::bad_alloc(); }), "^rallo: internal error: std::bad_alloc\n");
    EXPECT_DEATH(PressRightButtonThrowing([] { throw 42; }),
                 "^rallo: internal error: an exception of no standard type\n");
}

// A front end that fails while the core stops its timers for a run-time
// error: a fault all the same, not the report and not std::terminate.
TEST(InternalErrorDeathTest, AFaultWhileARunTimeErrorIsHandledIsOneLineAndAnAbort)
{
    EXPECT_DEATH(
        {
            Game run;
            run.core.Created();
            run.core.Shown();
            test::SetUpScoreOverflow(run.core);
            run.frontEnd.whileRearming = [] { throw std::runtime_error("no timer left"); };
            test::Tick(run.clock, run.core, TimerName::Timer1);
        },
        "^rallo: internal error: no timer left\n");
}

// A Cheats item that is none of the menu's is the front end's fault.
TEST(InternalErrorDeathTest, AnUnknownCheatIsAFault)
{
    EXPECT_DEATH(Game().core.MenuChosen(static_cast<CheatsItem>(4)), "^rallo: internal error: no Cheats item 4\n");
}

}  // namespace
}  // namespace rallo
