// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the test page reaches inside the browser's Form1 that a player
// cannot: the window core, to set up a state and to read the game.
#pragma once

#include "window/web/Form1.h"

namespace rallo::web {

class Form1TestAccess {
public:
    static WindowCore& Core(Form1& window) { return window.core; }
};

}  // namespace rallo::web
