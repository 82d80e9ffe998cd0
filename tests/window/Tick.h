// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// One tick of a game timer, as the platform gives it: the clock moves to the
// timer's next deadline and the timer fires.
#pragma once

#include "tests/window/TestDoubles.h"
#include "window/core/Form.h"

namespace rallo::test {

// The timer must be on; a timer that is off has no deadline, and this throws.
inline void Tick(ManualClock& clock, Form& form, TimerName name)
{
    clock.now = form.Timer(name).Deadline().value();
    form.TimerFired(name);
}

}  // namespace rallo::test
