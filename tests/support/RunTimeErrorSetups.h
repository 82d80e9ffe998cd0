// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the front ends' error-exit drivers set up and report, on the window
// core alone, so that each front end is run into the same errors.
#pragma once

#include <cstdio>

#include "tests/support/FormTestAccess.h"
#include "window/core/Form.h"

namespace rallo::test {

// Before the first tick: the ball past the right wall, heading right, with
// the computer's paddle out of its way, so that the first ball step raises the
// score past 32767.
inline void SetUpScoreOverflow(Form& form)
{
    using enum ShapeName;
    form.SetScore(32767);
    form.SetLeft(Shape1, 200);
    form.SetTop(Shape1, 10);
    form.SetTop(Shape3, 1000);
    form.SetDirection(BallHeading::UpRight);
}

// A ball period that one "Slow Ball Down" lengthens past the longest.
inline void SetUpPeriodOverflow(Form& form)
{
    FormTestAccess::Timer(form, TimerName::Timer1).SetInterval(GameTimer::LongestInterval - 5);
}

// The state the error left, on standard output.
inline void PrintState(const Form& form)
{
    std::printf("Score %d\nInterval %d\nCaption %s\n", form.Score(), form.Timer(TimerName::Timer1).Interval(),
                form.Label1Caption().c_str());
}

}  // namespace rallo::test
