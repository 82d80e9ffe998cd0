// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// One tick of a game timer, as the platform gives it: the clock moves to the
// timer's next deadline and the timer fires.
#pragma once

#include "tests/support/TestDoubles.h"
#include "window/core/WindowCore.h"

namespace rallo::test {

// The timer must be on and started (WindowCore::Created()); one that is not
// has no deadline, and this throws.
inline void Tick(ManualClock& clock, WindowCore& core, TimerName name)
{
    clock.now = core.Timer(name).Deadline().value();
    core.TimerFired(name);
}

}  // namespace rallo::test
