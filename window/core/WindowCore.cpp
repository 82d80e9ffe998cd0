// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/core/WindowCore.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "game/MoveBall.h"
#include "game/MoveComputerPaddle.h"
#include "game/RunTimeError.h"
#include "game/StartRally.h"
#include "window/core/ErrorLine.h"
#include "window/core/Program.h"

namespace rallo {

WindowCore::WindowCore(FrontEnd& frontEnd, const Clock& clock, RandomSource& random)
    : frontEnd(frontEnd),
      clock(clock),
      random(random),
      timers{GameTimer(clock, "Timer1", DesignInterval), GameTimer(clock, "Timer2", DesignInterval)}
{
}

void WindowCore::ChangeCaption(std::string_view text)
{
    if (text == caption) return;
    caption.assign(text);
    captionChanged = true;
}

PixelRect WindowCore::PixelsOf(const Element& shown) const
{
    return ToPixels(shown, scaleWidth, scaleHeight, frontEnd.ClientArea());
}

namespace {

bool MeetsAny(const PixelRect& box, std::span<const PixelRect> dirty)
{
    for (const PixelRect& part : dirty)
        if (!IsEmpty(Intersection(box, part))) return true;
    return false;
}

}  // namespace

void WindowCore::Paint(Painter& painter, std::span<const PixelRect> dirty) const
{
    for (const PixelRect& part : dirty) painter.Fill(part, Background);

    const PixelRect label = PixelsOf(label1);
    if (MeetsAny(label, dirty)) {
        painter.Fill(label, LabelBackground);
        painter.Caption(label, caption);
    }

    constexpr int outline = PaddleOutlinePixels;
    for (const auto paddle : {ShapeName::Shape2, ShapeName::Shape3}) {
        const PixelRect box = PixelsOf(Shape(paddle));
        if (!MeetsAny(box, dirty)) continue;
        painter.Fill(box, PaddleOutline);
        const PixelRect inside{box.left + outline, box.top + outline, box.width - 2 * outline,
                               box.height - 2 * outline};
        if (inside.width > 0 && inside.height > 0) painter.Fill(inside, PaddleFill);
    }

    const PixelRect ball = PixelsOf(Shape(ShapeName::Shape1));
    if (MeetsAny(ball, dirty)) painter.Ball(ball);
}

void WindowCore::Change(ShapeName shape, Measure property, float value)
{
    Element& changed = ShapeToChange(shape);
    if (changed.*property == value) return;
    auto& before = vacated[static_cast<std::size_t>(shape)];
    if (!before) before = PixelsOf(changed);
    changed.*property = value;
}

// Repaints what the handler changed: each moved element's old and new pixels
// (once each, however often it changed) and the label for a new caption.
void WindowCore::Flush()
{
    for (std::size_t i = 0; i < vacated.size(); ++i) {
        if (!vacated[i]) continue;
        const PixelRect now = PixelsOf(shapes[i]);
        if (now != *vacated[i]) {
            Repaint(*vacated[i]);
            Repaint(now);
        }
        vacated[i].reset();
    }
    if (captionChanged) Repaint(PixelsOf(label1));
    captionChanged = false;
}

// An element may lie partly or wholly off the client area (a ball past a
// wall, the computer's paddle sent below the field): the front end is given
// only the part on it, and nothing where none is.
void WindowCore::Repaint(const PixelRect& rect)
{
    const ClientSize client = frontEnd.ClientArea();
    const PixelRect shown = Intersection(rect, {0, 0, client.width, client.height});
    if (!IsEmpty(shown)) frontEnd.Invalidate(shown);
}

namespace {

// Any other exception is a fault of the program, not an error of the game:
// it ends the program as a crash does, with one line saying what it was and
// never the game's report. Nothing here allocates, so that it holds for a
// std::bad_alloc too.
[[noreturn]] void EndWithInternalError(const char* what)
{
    std::fputs(ProgramCommand, stderr);
    std::fputs(": internal error: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

// A run-time error stops the game, repaints what the handler changed before
// it (the ball's last move), prints the report and shows it, then ends.
void WindowCore::EndWithRunTimeError(const char* what)
{
    Stop();
    Flush();
    const std::string text = std::string("Run-time error: ") + what;
    std::fputs(ErrorLine(text).c_str(), stderr);
    std::fflush(stderr);
    frontEnd.ReportRunTimeError(text);
    frontEnd.EndProgram(1);
}

// Every exception but the game's run-time error is a fault, also one that a
// hook throws while the run-time error is being handled.
template <class Handler>
void WindowCore::Dispatch(Handler&& handler)
{
    static_assert(PlayField<RulesField>);
    if (ended) return;
    try {
        try {
            RulesField field(*this);
            handler(field);
        } catch (const RunTimeError& error) {
            EndWithRunTimeError(error.what());
            return;
        }
        // A handler that ended the game calls no hook after the end.
        if (!ended) Flush();
    } catch (const std::exception& error) {
        EndWithInternalError(error.what());
    } catch (...) {
        EndWithInternalError("an exception of no standard type");
    }
}

// The timers count from here, where the window can hold them.
void WindowCore::Created()
{
    Dispatch([&](RulesField&) {
        for (const TimerName name : {TimerName::Timer1, TimerName::Timer2}) {
            TimerToChange(name).Start();
            frontEnd.Rearm(name);
        }
    });
}

void WindowCore::Shown()
{
    Dispatch([&](RulesField& field) {
        if (focus.Shown()) StartRally(field, random);
    });
}

void WindowCore::Activated()
{
    Dispatch([&](RulesField& field) {
        if (focus.Activated()) StartRally(field, random);
    });
}

void WindowCore::Deactivated()
{
    Dispatch([&](RulesField&) { focus.Deactivated(); });
}

// A step that raises a run-time error stops both timers instead of rearming.
void WindowCore::TimerFired(TimerName name)
{
    Dispatch([&](RulesField& field) {
        if (TimerToChange(name).TakeTick(clock.Now())) {
            if (name == TimerName::Timer1)
                MoveBall(field);
            else
                MoveComputerPaddle(field);
        }
        frontEnd.Rearm(name);
    });
}

void WindowCore::MouseMoved(double pixelY)
{
    Dispatch([&](RulesField& field) {
        field.SetTop(ShapeName::Shape2, ToFieldY(pixelY, scaleHeight, frontEnd.ClientArea()));
    });
}

void WindowCore::MousePressed(int button)
{
    Dispatch([&](RulesField&) {
        if (button == RightButton) frontEnd.ShowCheatsMenu();
    });
}

void WindowCore::MenuChosen(CheatsItem item)
{
    Dispatch([&](RulesField& field) { RunCheat(field, item); });
}

// An item that is none of the menu's is a fault of the front end.
void WindowCore::RunCheat(RulesField& field, CheatsItem item)
{
    using enum ShapeName;
    switch (item) {
    case CheatsItem::MakePaddleBigger: field.SetHeight(Shape2, Height(Shape2) + PaddleGrowth); return;
    case CheatsItem::StopComputerPaddle: SwitchOff(TimerName::Timer2); return;
    case CheatsItem::GetRidOfComputer:
        field.SetTop(Shape3, ScaleHeight() + RemovedPaddleDrop);
        SwitchOff(TimerName::Timer2);
        return;
    case CheatsItem::SlowBallDown: TimerToChange(TimerName::Timer1).Lengthen(SlowDownStep); return;
    }
    throw std::logic_error("no Cheats item " + std::to_string(static_cast<int>(item)));
}

void WindowCore::SwitchOff(TimerName name)
{
    TimerToChange(name).SetEnabled(false);
    frontEnd.Rearm(name);
}

void WindowCore::KeyPressed()
{
    Dispatch([&](RulesField&) {
        Stop();
        frontEnd.EndProgram(0);
    });
}

void WindowCore::Closed()
{
    Dispatch([&](RulesField&) {
        Stop();
        frontEnd.EndProgram(0);
    });
}

// Every way of ending starts here: from now on, also while a run-time error's
// report is up, no event does anything and neither timer runs.
void WindowCore::Stop()
{
    ended = true;
    SwitchOff(TimerName::Timer1);
    SwitchOff(TimerName::Timer2);
}

}  // namespace rallo
