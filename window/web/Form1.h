// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window in a web page: the play field drawn on a canvas of the
// design's client size in CSS pixels, its timers paced from a worker, and the
// page's events handed to its core. The page's script (Page.js) turns the
// browser's events into the calls below and carries out the drawing and the
// rest of what the core asks (PageLibrary.js).
#pragma once

#include <string>

#include "game/RandomSource.h"
#include "window/core/FrontEnd.h"
#include "window/core/WindowCore.h"

namespace rallo::web {

class Form1 final : private FrontEnd {
public:
    // Sets up the page's canvas, menu and timers; the window is not yet
    // shown.
    Form1(const Clock& clock, RandomSource& random);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Paints the whole client, then tells the core that the window is shown.
    void Show();

    // The page's events, as Page.js delivers them.
    void Paint(const PixelRect& dirty) const;
    void TimerFired(int timer);
    void Focused(bool focused);
    void PointerMoved(double y);
    void ButtonPressed(int domButton);
    void MenuChosen(int item);
    void KeyPressed();
    void Closed();

private:
    friend class Form1TestAccess;

    ClientSize ClientArea() const override;
    void Invalidate(const PixelRect& rect) override;
    void Rearm(TimerName name) override;
    void ShowCheatsMenu() override;
    void ReportRunTimeError(const std::string& text) override;
    void EndProgram(int status) override;

    WindowCore core;
};

// The seed clock of the rally starts: microseconds since the epoch from the
// page's high-resolution clock, which moves between two rally starts even
// where the system clock moves in whole milliseconds.
class PageSeedClock final : public SeedClock {
public:
    std::uint64_t Ticks() const override;
};

}  // namespace rallo::web
