// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/web/Form1.h"

#include <emscripten.h>

#include "window/core/CheatsMenu.h"
#include "window/core/Look.h"
#include "window/core/MouseButton.h"
#include "window/core/Painter.h"
#include "window/core/Program.h"

// What PageLibrary.js does for the window.
extern "C" {
void rallo_page_open(int width, int height, const char* title, const char* face, const char* fallbackFace, int pixels,
                     int weight);
void rallo_page_add_menu_entry(int separator, int item, const char* text, int length);
void rallo_page_invalidate(int left, int top, int width, int height);
void rallo_page_arm(int timer, int milliseconds);
void rallo_page_show_menu();
void rallo_page_report(const char* title, const char* text);
void rallo_page_end(int status);
void rallo_page_fill(int left, int top, int width, int height, int red, int green, int blue);
void rallo_page_text(int left, int top, int width, int height, const char* text, int length, int red, int green,
                     int blue);
void rallo_page_ball(int left, int top);
double rallo_page_epoch_microseconds();
}

namespace rallo::web {
namespace {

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

    void Ball(int left, int top) override { rallo_page_ball(left, top); }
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

}  // namespace

Form1::Form1(const Clock& clock, RandomSource& random) : core(*this, clock, random)
{
    page = this;
    rallo_page_open(WindowCore::DesignClientSize.width, WindowCore::DesignClientSize.height, ProgramName, LabelFace,
                    LabelFallbackFace, LabelPixels(LogicalDotsPerInch), LabelWeight);
    for (const MenuEntry& entry : CheatsMenu)
        rallo_page_add_menu_entry(entry.separator, static_cast<int>(entry.item), entry.text.data(),
                                  static_cast<int>(entry.text.size()));
    core.Created();
}

void Form1::Show()
{
    const ClientSize client = ClientArea();
    Invalidate({0, 0, client.width, client.height});
    core.Shown();
}

// Page.js clips the drawing to the dirty rectangle.
void Form1::Paint(const PixelRect& dirty) const
{
    PagePainter painter;
    core.Paint(painter, {&dirty, 1});
}

void Form1::TimerFired(int timer) { core.TimerFired(timer == 0 ? TimerName::Timer1 : TimerName::Timer2); }

void Form1::Focused(bool focused)
{
    if (focused)
        core.Activated();
    else
        core.Deactivated();
}

void Form1::PointerMoved(double y) { core.MouseMoved(y); }

void Form1::ButtonPressed(int domButton) { core.MousePressed(MouseButtonValue(domButton)); }

void Form1::MenuChosen(int item) { core.MenuChosen(static_cast<CheatsItem>(item)); }

void Form1::KeyPressed() { core.KeyPressed(); }

void Form1::Closed() { core.Closed(); }

// The canvas keeps the design's size in CSS pixels.
ClientSize Form1::ClientArea() const { return WindowCore::DesignClientSize; }

void Form1::Invalidate(const PixelRect& rect) { rallo_page_invalidate(rect.left, rect.top, rect.width, rect.height); }

// Arms the page's one-shot timer for the game timer's next deadline; the game
// timer itself decides whether a tick is due when it fires.
void Form1::Rearm(TimerName name)
{
    const auto wait = core.Timer(name).MillisecondsToDeadline();
    rallo_page_arm(name == TimerName::Timer1 ? 0 : 1, wait ? *wait : -1);
}

void Form1::ShowCheatsMenu() { rallo_page_show_menu(); }

// The page cannot wait for the report to be dismissed: it shows it as a modal
// dialog, and the game ends beneath it.
void Form1::ReportRunTimeError(const std::string& text) { rallo_page_report(ProgramName, text.c_str()); }

void Form1::EndProgram(int status) { rallo_page_end(status); }

std::uint64_t PageSeedClock::Ticks() const { return static_cast<std::uint64_t>(rallo_page_epoch_microseconds()); }

}  // namespace rallo::web

// The page's events, called from Page.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void rallo_paint(int left, int top, int width, int height)
{
    rallo::web::page->Paint({left, top, width, height});
}
EMSCRIPTEN_KEEPALIVE void rallo_timer_fired(int timer) { rallo::web::page->TimerFired(timer); }
EMSCRIPTEN_KEEPALIVE void rallo_focused(int focused) { rallo::web::page->Focused(focused != 0); }
EMSCRIPTEN_KEEPALIVE void rallo_pointer_moved(double y) { rallo::web::page->PointerMoved(y); }
EMSCRIPTEN_KEEPALIVE void rallo_button_pressed(int button) { rallo::web::page->ButtonPressed(button); }
EMSCRIPTEN_KEEPALIVE void rallo_menu_chosen(int item) { rallo::web::page->MenuChosen(item); }
EMSCRIPTEN_KEEPALIVE void rallo_key_pressed() { rallo::web::page->KeyPressed(); }
EMSCRIPTEN_KEEPALIVE void rallo_closed() { rallo::web::page->Closed(); }
}
