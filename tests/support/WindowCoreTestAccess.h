// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What tests reach inside the window core that no event can: the field as
// the rules change it, to set up a state, and a timer to change, to set up a
// period that the cheats would need millions of choices to reach.
#pragma once

#include "window/core/WindowCore.h"

namespace rallo {

class WindowCoreTestAccess {
public:
    // Runs `change` on the field the rules are given (a game/Field.h
    // PlayField), then repaints what it changed, as an event would.
    template <class Change>
    static void SetUp(WindowCore& core, Change&& change)
    {
        WindowCore::RulesField field(core);
        change(field);
        core.Flush();
    }

    static GameTimer& Timer(WindowCore& core, TimerName name) { return core.TimerToChange(name); }
};

}  // namespace rallo
