// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Decides which focus events start a rally: the first showing of the window,
// whether or not the window system focuses it, and every return to the window
// from another one. An activation counts only after a deactivation, because
// some window systems report the close of a pop-up menu as an activation.
#pragma once

namespace rallo {

class FocusTracker {
public:
    // True the first time the window is shown.
    bool Shown()
    {
        const bool first = !shown;
        shown = true;
        return first;
    }
    void Deactivated() { away = shown; }
    // True when the window comes back after a deactivation.
    bool Activated()
    {
        const bool back = away;
        away = false;
        return back;
    }

private:
    bool shown = false;
    bool away = false;
};

}  // namespace rallo
