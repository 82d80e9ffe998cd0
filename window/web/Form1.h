// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window in a web page, run in the page's worker: the play field
// drawn on a canvas of the design's client size in CSS pixels, its two game
// timers paced by one platform timer, and the page's events handed to its
// core. The worker's script (Worker.js) turns the page's messages into the
// calls below, one task at a time, and carries out the drawing and the rest
// of what the core asks (PageLibrary.js).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/RandomSource.h"
#include "window/core/FrontEnd.h"
#include "window/core/MenuCursor.h"
#include "window/core/WindowCore.h"

namespace rallo::web {

class Form1 final : private FrontEnd {
public:
    // Sets up the page's canvas, menu and timer; the window is not yet
    // shown.
    Form1(const Clock& clock, RandomSource& random);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Paints the whole client, then tells the core that the window is shown.
    void Show();

    // The page's events, as Worker.js delivers them; the pointer's, the
    // keys and the loss of the focus go to the Cheats menu's cursor first,
    // which says what each does. TimerFired is the one platform timer's:
    // each game timer decides whether its tick is due. The pointer over the
    // window: a move to `y` in the window's pixels, a press of the DOM's
    // button, a second finger's tap. A key comes with its DOM name.
    void TimerFired();
    void Focused(bool focused);
    void PointerMoved(double y);
    void ButtonPressed(int domButton);
    void Tapped();
    void KeyPressed(std::string_view key);
    // The pointer where the page shows the menu, anywhere on the page: a
    // press, a move or a release at `place`, at `y` in the window's pixels.
    void MenuPressed(const MenuPlace& place, int domButton);
    void MenuMoved(const MenuPlace& place, double y);
    void MenuReleased(const MenuPlace& place);
    void Closed();

    // The whole client is to be drawn anew (a new backing store).
    void Exposed();

    // While the page is hidden nothing is painted; what is owed is painted
    // once it shows again (after a long while, the whole client).
    void SetVisible(bool visible);

    // Ends each of the page's tasks: arms the platform timer for the earlier
    // of the two game timers' deadlines, and paints the area the task made
    // dirty, so that a late tick shows as late.
    void Settle();

private:
    friend class Form1TestAccess;

    static constexpr std::size_t MostDirtyRects = 16;

    ClientSize ClientArea() const override;
    void Invalidate(const PixelRect& rect) override;
    void Rearm(TimerName name) override;
    void ShowCheatsMenu() override;
    void ReportRunTimeError(const std::string& text) override;
    void EndProgram(int status) override;

    void ArmEarliest();
    void PaintDirty();
    template <class ToWindow>
    void Follow(const MenuOutcome& outcome, ToWindow&& toWindow);
    void ShowHighlight();

    WindowCore core;
    MenuCursor menu;
    std::array<PixelRect, MostDirtyRects> dirty{};
    std::size_t dirtyCount = 0;
    bool rearmOwed = false;
    bool visible = true;
};

// The seed clock of the rally starts: microseconds since the epoch from the
// page's high-resolution clock, which moves between two rally starts even
// where the system clock moves in whole milliseconds.
class PageSeedClock final : public SeedClock {
public:
    std::uint64_t Ticks() const override;
};

}  // namespace rallo::web
