// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What tests reach inside the window core that no event can: a timer to
// change, to set up a period that the cheats would need millions of choices
// to reach.
#pragma once

#include "window/core/WindowCore.h"

namespace rallo {

class WindowCoreTestAccess {
public:
    static GameTimer& Timer(WindowCore& core, TimerName name) { return core.TimerToChange(name); }
};

}  // namespace rallo
