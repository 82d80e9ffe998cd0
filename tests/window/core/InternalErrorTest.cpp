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
#include "tests/support/TestDoubles.h"

namespace rallo {
namespace {

// The fault is thrown from the front end's menu; a report of the game's ends
// the process with status 0, which is no death.
void PressRightButtonThrowing(const std::function<void()>& fault)
{
    test::ManualClock clock;
    test::CountingRandom random;
    test::FrontEndRecorder frontEnd;
    frontEnd.whileShowingMenu = fault;
    frontEnd.whileReporting = [] { std::_Exit(0); };
    WindowCore core(frontEnd, clock, random);
    core.MousePressed(RightButton);
}

TEST(InternalErrorDeathTest, AFaultIsOneLineAndAnAbortNotTheGamesReport)
{
    EXPECT_DEATH(PressRightButtonThrowing([] { throw std::logic_error("no draws left"); }),
                 "^rallo: internal error: no draws left\n");
    EXPECT_DEATH(PressRightButtonThrowing([] { throw std::bad_alloc(); }), "^rallo: internal error: std::bad_alloc\n");
    EXPECT_DEATH(PressRightButtonThrowing([] { throw 42; }),
                 "^rallo: internal error: an exception of no standard type\n");
}

}  // namespace
}  // namespace rallo
