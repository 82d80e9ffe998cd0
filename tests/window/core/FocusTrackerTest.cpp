// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "window/core/FocusTracker.h"

namespace rallo {
namespace {

// S shown, A activated, D deactivated: how many of them start a rally.
int Rallies(const std::string& events)
{
    FocusTracker focus;
    int rallies = 0;
    for (const char event : events) {
        if (event == 'S') rallies += focus.Shown();
        if (event == 'A') rallies += focus.Activated();
        if (event == 'D') focus.Deactivated();
    }
    return rallies;
}

TEST(FocusTracker, CountsTheFirstShowingAndEveryReturn)
{
    struct Case {
        const char* events;
        int rallies;
        const char* what;
    };
    const Case cases[] = {
        {"S", 1, "shown, never focused (no window manager)"},
        {"SA", 1, "shown, then focused by the window manager"},
        {"SAA", 1, "a pop-up closed without a window manager"},
        {"SADA", 2, "away and back"},
        {"SADADA", 3, "away and back twice"},
        {"SDDA", 2, "two deactivations, one return"},
        {"SS", 1, "shown again after being hidden"},
        {"DAS", 1, "focus events before the first showing"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rallies(c.events), c.rallies) << c.what;
}

}  // namespace
}  // namespace rallo
