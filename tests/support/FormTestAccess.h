// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What tests reach inside the window core that no event can: a timer to
// change, to set up a period that the cheats would need millions of choices
// to reach.
#pragma once

#include "window/core/Form.h"

namespace rallo {

class FormTestAccess {
public:
    static GameTimer& Timer(Form& form, TimerName name) { return form.timer(name); }
};

}  // namespace rallo
