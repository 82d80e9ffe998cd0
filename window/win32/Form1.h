// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window on Win32: the play field drawn with GDI through a back
// buffer, its timers on window timers, and the window's messages handed to
// Form.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "window/core/Form.h"

namespace rallo {

class Form1 final : public Form {
public:
    // Creates the window, not yet shown.
    Form1(HINSTANCE instance, const Clock& clock, RandomSource& random);
    ~Form1() override;

    // Shows the window as the program was started to show it and runs its
    // messages until the program ends; returns the exit status.
    int Run(int showCommand);

    HWND Handle() const { return window; }
    HMENU Cheats() const { return cheats; }

protected:
    ClientSize ClientArea() const override;
    void Invalidate(const PixelRect& rect) override;
    void Rearm(TimerName name) override;
    void ShowCheatsMenu() override;
    void ReportRunTimeError(const std::string& text) override;
    void EndProgram(int status) override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void TrackCheatsMenu();
    void Paint();
    void DrawField(const RECT& dirty) const;

    HINSTANCE instance;
    HWND window = nullptr;
    HMENU cheats;
    HFONT labelFont;
    HBRUSH labelFill;
    HICON ball;
    HBRUSH paddleFill;
    HPEN paddleOutline;
    // The back buffer: the whole client, drawn where it is dirty, then copied
    // to the screen in one piece.
    HDC buffer = nullptr;
    HBITMAP bufferBitmap = nullptr;
    HGDIOBJ bufferDefault = nullptr;
    POINT pointer{};  // where the last button press was, in screen coordinates
    int status = 0;
};

}  // namespace rallo
