// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the tests and the benchmarks reach inside the Qt Form1 that a user
// cannot: the window core it feeds, to set up a state or read the game, and
// its Cheats pop-up, to find the items on screen, and what it was last
// fitted to, forgotten to show which event refits it.
#pragma once

#include <QMenu>

#include "window/qt/Form1.h"

namespace rallo::qt {

class Form1TestAccess {
public:
    static WindowCore& Core(Form1& window) { return window.core; }
    static QMenu& Cheats(Form1& window) { return window.cheats; }
    static void ForgetFit(Form1& window) { window.fittedTo = {}; }
};

}  // namespace rallo::qt
