// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Rallo on Win32: creates the game window and runs its messages.
#include <exception>

#include "window/core/Program.h"
#include "window/win32/Form1.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    try {
        rallo::win32::Form1 form(instance, clock, random);
        return form.Run(showCommand);
    } catch (const std::exception& error) {  // the window could not be made
        MessageBoxA(nullptr, error.what(), rallo::ProgramName, MB_OK | MB_ICONERROR);
        return 1;
    }
}
