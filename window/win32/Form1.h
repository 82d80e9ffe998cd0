// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window on Win32: the play field drawn with GDI through a back
// buffer, its timers on window timers, and the window's messages handed to
// its core.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "window/core/FrontEnd.h"
#include "window/core/WindowCore.h"

namespace rallo::win32 {

class Form1 final : private FrontEnd {
public:
    // Creates the window, not yet shown.
    Form1(HINSTANCE instance, const Clock& clock, RandomSource& random);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Shows the window as the program was started to show it and runs its
    // messages. The game's end ends the process from within (EndProgram);
    // this returns only where the loop ends some other way, with its status.
    int Run(int showCommand);

private:
    friend class Form1TestAccess;

    ClientSize ClientArea() const override;
    void Invalidate(const PixelRect& rect) override;
    void Rearm(TimerName name) override;
    void ShowCheatsMenu() override;
    void ReportRunTimeError(const std::string& text) override;
    void EndProgram(int status) override;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void TrackCheatsMenu();
    void Paint();
    void DrawField(const RECT& dirty) const;
    const char* Refit(const RECT* suggested);

    HINSTANCE instance;
    WindowCore core;
    HWND window = nullptr;
    HMENU cheats;
    HFONT labelFont = nullptr;
    HICON ball;
    // The back buffer: the whole client, drawn where it is dirty, then copied
    // to the screen in one piece.
    HDC buffer = nullptr;
    HBITMAP bufferBitmap = nullptr;
    HGDIOBJ bufferDefault = nullptr;
    HMONITOR fittedOn = nullptr;  // the monitor the window was last fitted to
    POINT pointer{};              // where the last button press was, in screen coordinates
};

}  // namespace rallo::win32
