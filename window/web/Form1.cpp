// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/web/Form1.h"

#include <emscripten.h>

#include <algorithm>

#include "window/core/BallPicture.h"
#include "window/core/CheatsMenu.h"
#include "window/core/Look.h"
#include "window/core/MouseButton.h"
#include "window/core/Painter.h"
#include "window/core/Program.h"

// What PageLibrary.js does for the window.
extern "C" {
void rallo_page_open(int width, int height, const char* title, const char* face, const char* fallbackFace, int pixels,
                     int weight, const std::uint32_t* ball, int ballWidth, int ballHeight);
void rallo_page_add_menu_entry(int separator, const char* text, int length);
void rallo_page_arm(int milliseconds);
void rallo_page_show_menu();
void rallo_page_highlight(int index);
void rallo_page_close_menu();
void rallo_page_report(const char* title, const char* text);
void rallo_page_end(int status);
void rallo_page_begin_paint(const int* rects, int count);
void rallo_page_end_paint();
void rallo_page_fill(int left, int top, int width, int height, int red, int green, int blue);
void rallo_page_text(int left, int top, int width, int height, const char* text, int length, int red, int green,
                     int blue);
void rallo_page_ball(int left, int top);
double rallo_page_epoch_microseconds();
}

namespace rallo::web {
namespace {

static_assert(sizeof(PixelRect) == 4 * sizeof(int), "the page reads the dirty rectangles as four ints each");

Form1* page = nullptr;  // the one window, for the page's events

// The core's drawing on the page's canvas.
class PagePainter final : public Painter {
public:
    void Fill(const PixelRect& rect, Rgb colour) override
    {
        rallo_page_fill(rect.left, rect.top, rect.width, rect.height, colour.red, colour.green, colour.blue);
    }

    void Fill(const PixelRect& rect, SchemeColour colour) override { Fill(rect, colour.standard); }

    void Caption(const PixelRect& box, std::string_view caption) override
    {
        rallo_page_text(box.left, box.top, box.width, box.height, caption.data(), static_cast<int>(caption.size()),
                        LabelText.red, LabelText.green, LabelText.blue);
    }

    void Ball(const PixelRect& box) override { rallo_page_ball(box.left, box.top); }
};

// The DOM's button numbers: 0 the main (left) button, 1 the middle, 2 the
// secondary (right).
int MouseButtonValue(int domButton)
{
    switch (domButton) {
    case 0: return LeftButton;
    case 1: return MiddleButton;
    case 2: return RightButton;
    default: return 0;
    }
}

PixelRect WholeClient() { return {0, 0, WindowCore::DesignClientSize.width, WindowCore::DesignClientSize.height}; }

// The DOM's names of the keys that work the menu.
MenuKey MenuKeyOf(std::string_view key)
{
    if (key == "ArrowUp") return MenuKey::Up;
    if (key == "ArrowDown") return MenuKey::Down;
    if (key == "Enter") return MenuKey::Return;
    if (key == "Escape") return MenuKey::Escape;
    return MenuKey::Other;
}

constexpr MenuPlace OverWindow{false, std::nullopt, true};

// The page's entry index, -1 for none.
MenuPlace PlaceOf(int entry, bool onMenu, bool overWindow)
{
    return {onMenu, entry >= 0 ? std::optional(static_cast<std::size_t>(entry)) : std::nullopt, overWindow};
}

}  // namespace

Form1::Form1(const Clock& clock, RandomSource& random) : core(*this, clock, random)
{
    page = this;
    rallo_page_open(WindowCore::DesignClientSize.width, WindowCore::DesignClientSize.height, ProgramName, LabelFace,
                    LabelFallbackFace, LabelPixels(LogicalDotsPerInch), LabelWeight, BallPicture.data(),
                    BallPictureWidth, BallPictureHeight);
    for (const MenuEntry& entry : CheatsMenu)
        rallo_page_add_menu_entry(entry.separator, entry.text.data(), static_cast<int>(entry.text.size()));
    core.Created();
}

void Form1::Show()
{
    Exposed();
    core.Shown();
    Settle();
}

void Form1::TimerFired()
{
    core.TimerFired(TimerName::Timer1);
    core.TimerFired(TimerName::Timer2);
}

// The page shows what the cursor says; the window gets what it passes on.
template <class ToWindow>
void Form1::Follow(const MenuOutcome& outcome, ToWindow&& toWindow)
{
    if (outcome.change == MenuChange::Highlight) ShowHighlight();
    if (outcome.change == MenuChange::Close) {
        rallo_page_close_menu();
        if (outcome.chosen) core.MenuChosen(*outcome.chosen);
    }
    if (outcome.toWindow) toWindow();
}

void Form1::Focused(bool focused)
{
    if (focused)
        core.Activated();
    else
        Follow(menu.FocusLost(), [&] { core.Deactivated(); });
}

void Form1::PointerMoved(double y) { MenuMoved(OverWindow, y); }

void Form1::ButtonPressed(int domButton) { MenuPressed(OverWindow, domButton); }

void Form1::Tapped()
{
    Follow(menu.Press(OverWindow), [&] { core.MousePressed(MenuCursor::TapButton); });
}

void Form1::KeyPressed(std::string_view key)
{
    Follow(menu.Key(MenuKeyOf(key)), [&] { core.KeyPressed(); });
}

void Form1::MenuPressed(const MenuPlace& place, int domButton)
{
    Follow(menu.Press(place), [&] { core.MousePressed(MouseButtonValue(domButton)); });
}

void Form1::MenuMoved(const MenuPlace& place, double y)
{
    Follow(menu.Move(place), [&] { core.MouseMoved(y); });
}

void Form1::MenuReleased(const MenuPlace& place)
{
    Follow(menu.Release(place), [] {});
}

void Form1::ShowHighlight() { rallo_page_highlight(menu.Highlighted() ? static_cast<int>(*menu.Highlighted()) : -1); }

void Form1::Closed() { core.Closed(); }

void Form1::Exposed() { Invalidate(WholeClient()); }

void Form1::SetVisible(bool shown) { visible = shown; }

void Form1::Settle()
{
    if (core.Ended()) return;
    if (rearmOwed) ArmEarliest();
    if (visible && dirtyCount > 0) PaintDirty();
}

// The canvas keeps the design's size in CSS pixels.
ClientSize Form1::ClientArea() const { return WindowCore::DesignClientSize; }

// Kept until the task ends; a full list becomes the whole client.
void Form1::Invalidate(const PixelRect& rect)
{
    if (std::find(dirty.begin(), dirty.begin() + dirtyCount, rect) != dirty.begin() + dirtyCount) return;
    if (dirtyCount == dirty.size()) {
        dirty[0] = WholeClient();
        dirtyCount = 1;
        return;
    }
    dirty[dirtyCount++] = rect;
}

// The one platform timer is armed once the task ends, for whichever game
// timer falls due first.
void Form1::Rearm(TimerName) { rearmOwed = true; }

void Form1::ArmEarliest()
{
    rearmOwed = false;
    std::optional<int> wait;
    for (const TimerName name : {TimerName::Timer1, TimerName::Timer2})
        if (const auto next = core.Timer(name).MillisecondsToDeadline()) wait = std::min(wait.value_or(*next), *next);
    rallo_page_arm(wait.value_or(-1));
}

// The page clips the drawing to the union of the dirty rectangles.
void Form1::PaintDirty()
{
    PagePainter painter;
    rallo_page_begin_paint(&dirty[0].left, static_cast<int>(dirtyCount));
    core.Paint(painter, {dirty.data(), dirtyCount});
    rallo_page_end_paint();
    dirtyCount = 0;
}

// The page's own menu, worked by the cursor.
void Form1::ShowCheatsMenu()
{
    menu.Open();
    rallo_page_show_menu();
}

// The page cannot wait for the report to be dismissed: it shows it as a modal
// dialog, and the game ends beneath it.
void Form1::ReportRunTimeError(const std::string& text) { rallo_page_report(ProgramName, text.c_str()); }

// The timer was stopped before; nothing is drawn after the end (Settle asks
// the core), and the page is told once.
void Form1::EndProgram(int status)
{
    rallo_page_arm(-1);
    rallo_page_end(status);
}

std::uint64_t PageSeedClock::Ticks() const { return static_cast<std::uint64_t>(rallo_page_epoch_microseconds()); }

}  // namespace rallo::web

// The page's events, called from Worker.js; each task ends with rallo_settle.
extern "C" {
EMSCRIPTEN_KEEPALIVE void rallo_timer_fired() { rallo::web::page->TimerFired(); }
EMSCRIPTEN_KEEPALIVE void rallo_focused(int focused) { rallo::web::page->Focused(focused != 0); }
EMSCRIPTEN_KEEPALIVE void rallo_pointer_moved(double y) { rallo::web::page->PointerMoved(y); }
EMSCRIPTEN_KEEPALIVE void rallo_button_pressed(int button) { rallo::web::page->ButtonPressed(button); }
EMSCRIPTEN_KEEPALIVE void rallo_tapped() { rallo::web::page->Tapped(); }
EMSCRIPTEN_KEEPALIVE void rallo_key_pressed(const char* key) { rallo::web::page->KeyPressed(key); }
// The pointer where the page shows the menu: `kind` 0 a press, 1 a move, 2 a
// release; the entry under it (-1 for none), whether on the menu and whether
// over the window.
EMSCRIPTEN_KEEPALIVE void rallo_menu_pointer(int kind, int entry, int onMenu, int overWindow, int button, double y)
{
    const rallo::MenuPlace place = rallo::web::PlaceOf(entry, onMenu != 0, overWindow != 0);
    if (kind == 0) rallo::web::page->MenuPressed(place, button);
    if (kind == 1) rallo::web::page->MenuMoved(place, y);
    if (kind == 2) rallo::web::page->MenuReleased(place);
}
EMSCRIPTEN_KEEPALIVE void rallo_closed() { rallo::web::page->Closed(); }
EMSCRIPTEN_KEEPALIVE void rallo_exposed() { rallo::web::page->Exposed(); }
EMSCRIPTEN_KEEPALIVE void rallo_visible(int visible) { rallo::web::page->SetVisible(visible != 0); }
EMSCRIPTEN_KEEPALIVE void rallo_settle() { rallo::web::page->Settle(); }
}
