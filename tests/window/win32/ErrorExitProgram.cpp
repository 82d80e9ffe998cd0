// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs the real Win32 window into a run-time error, as a program of its own:
//   error_exit_program score    a ball step that raises the score past 32767
//   error_exit_program period   "Slow Ball Down" past the longest period
// Once the error report is up it prints the score, the ball timer's period
// and the caption on standard output and dismisses the report as a user
// would; the window then ends the program as it ends the game's own.
#include <cstdio>
#include <cstring>

#include "tests/support/RunTimeErrorSetups.h"
#include "tests/window/win32/Form1TestAccess.h"

namespace {

rallo::WindowCore* shown = nullptr;  // the window's core, to print
bool printed = false;

// Once the report box is up the error has left its state: prints it, once,
// then presses OK, again while the box stays. The box's own message loop
// runs this thread timer.
void CALLBACK DismissReport(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = FindWindowA("#32770", "Rallo");
    if (!box || !IsWindowVisible(box)) return;
    if (!printed) {
        rallo::test::PrintState(*shown);
        printed = true;
    }
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Chooses a Cheats item as the menu does: the item's command, sent to the window.
void Choose(const rallo::win32::Form1& form, const char* text)
{
    using rallo::win32::Form1TestAccess;
    HMENU menu = Form1TestAccess::Cheats(form);
    char item[64];
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuStringA(menu, i, item, sizeof item, MF_BYPOSITION) && std::strcmp(item, text) == 0)
            PostMessageA(Form1TestAccess::Window(form), WM_COMMAND, GetMenuItemID(menu, i), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool period = argc > 1 && std::strcmp(argv[1], "period") == 0;
    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::win32::Form1 form(GetModuleHandleA(nullptr), clock, random);
    rallo::WindowCore& core = rallo::win32::Form1TestAccess::Core(form);
    shown = &core;
    SetTimer(nullptr, 0, 50, DismissReport);

    // The first showing serves the first rally; serve it now, so that showing
    // the window does not move what is set up here.
    core.Shown();
    if (period) {
        rallo::test::SetUpPeriodOverflow(core);
        Choose(form, "Slow Ball Down");
    } else {
        rallo::test::SetUpScoreOverflow(core);
    }

    return form.Run(SW_SHOWNORMAL);
}
