// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the front ends' error-exit programs set up and report, on the window
// core alone, so that each front end is run into the same errors.
#pragma once

#include <cstdio>

#include "tests/support/WindowCoreTestAccess.h"
#include "window/core/WindowCore.h"

namespace rallo::test {

// Before the first tick: the ball past the right wall, heading right, with
// the computer's paddle out of its way, so that the first ball step raises the
// score past 32767.
inline void SetUpScoreOverflow(WindowCore& core)
{
    WindowCoreTestAccess::SetUp(core, [](PlayField auto& field) {
        using enum ShapeName;
        field.SetScore(32767);
        field.SetLeft(Shape1, 200);
        field.SetTop(Shape1, 10);
        field.SetTop(Shape3, 1000);
        field.SetDirection(BallHeading::UpRight);
    });
}

// A ball period that one "Slow Ball Down" lengthens past the longest.
inline void SetUpPeriodOverflow(WindowCore& core)
{
    WindowCoreTestAccess::Timer(core, TimerName::Timer1).SetInterval(GameTimer::LongestInterval - 5);
}

// The state the error left, on standard output.
inline void PrintState(const WindowCore& core)
{
    std::printf("Score %d\nInterval %d\nCaption %s\n", core.Score(), core.Timer(TimerName::Timer1).Interval(),
                core.Label1Caption().c_str());
}

}  // namespace rallo::test
