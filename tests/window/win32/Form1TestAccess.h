// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the Win32 tests reach inside Form1 that a user cannot: the window core
// it feeds, to set up a state or read the game, its window, to send it
// messages, and its Cheats pop-up, to find the items' commands.
#pragma once

#include "window/win32/Form1.h"

namespace rallo::win32 {

class Form1TestAccess {
public:
    static WindowCore& Core(Form1& window) { return window.core; }
    static HWND Window(const Form1& window) { return window.window; }
    static HMENU Cheats(const Form1& window) { return window.cheats; }
};

}  // namespace rallo::win32
