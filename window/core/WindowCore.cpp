// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/core/WindowCore.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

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
      timers{GameTimer(clock, DesignInterval), GameTimer(clock, DesignInterval)}
{
}

void WindowCore::SetLabel1Caption(std::string_view text)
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

template <class Handler>
void WindowCore::Dispatch(Handler&& handler)
{
    if (ended) return;
    try {
        handler();
    } catch (const RunTimeError& error) {
        Stop();
        const std::string text = std::string("Run-time error: ") + error.what();
        std::fputs(ErrorLine(text).c_str(), stderr);
        std::fflush(stderr);
        frontEnd.ReportRunTimeError(text);
        frontEnd.EndProgram(1);
        return;
    } catch (const std::exception& error) {
        EndWithInternalError(error.what());
    } catch (...) {
        EndWithInternalError("an exception of no standard type");
    }
    Flush();
}

void WindowCore::Created()
{
    Dispatch([&] {
        frontEnd.Rearm(TimerName::Timer1);
        frontEnd.Rearm(TimerName::Timer2);
    });
}

void WindowCore::Shown()
{
    Dispatch([&] {
        if (focus.Shown()) StartRally(*this, random);
    });
}

void WindowCore::Activated()
{
    Dispatch([&] {
        if (focus.Activated()) StartRally(*this, random);
    });
}

void WindowCore::Deactivated()
{
    Dispatch([&] { focus.Deactivated(); });
}

void WindowCore::TimerFired(TimerName name)
{
    Dispatch([&] {
        if (!TimerToChange(name).TakeTick(clock.Now())) return;
        if (name == TimerName::Timer1)
            MoveBall(*this);
        else
            MoveComputerPaddle(*this);
    });
    if (!ended) frontEnd.Rearm(name);
}

void WindowCore::MouseMoved(double pixelY)
{
    Dispatch([&] { SetTop(ShapeName::Shape2, ToFieldY(pixelY, scaleHeight, frontEnd.ClientArea())); });
}

void WindowCore::MousePressed(int button)
{
    Dispatch([&] {
        if (button == RightButton) frontEnd.ShowCheatsMenu();
    });
}

void WindowCore::MenuChosen(CheatsItem item)
{
    Dispatch([&] { RunCheat(item); });
}

void WindowCore::RunCheat(CheatsItem item)
{
    using enum ShapeName;
    switch (item) {
    case CheatsItem::MakePaddleBigger: SetHeight(Shape2, Height(Shape2) + PaddleGrowth); break;
    case CheatsItem::StopComputerPaddle: SwitchOff(TimerName::Timer2); break;
    case CheatsItem::GetRidOfComputer:
        SetTop(Shape3, ScaleHeight() + RemovedPaddleDrop);
        SwitchOff(TimerName::Timer2);
        break;
    case CheatsItem::SlowBallDown: {
        GameTimer& timer1 = TimerToChange(TimerName::Timer1);
        // The sum in signed 32 bits; one past the range is an overflow, and
        // the period stays as it was.
        const std::int32_t interval = timer1.Interval();
        if (interval > std::numeric_limits<std::int32_t>::max() - SlowDownStep)
            throw RunTimeError("Overflow: Timer1.Interval cannot be lengthened past " +
                               std::to_string(GameTimer::LongestInterval) + " ms");
        timer1.SetInterval(interval + SlowDownStep);
        break;
    }
    }
}

void WindowCore::SwitchOff(TimerName name)
{
    TimerToChange(name).SetEnabled(false);
    frontEnd.Rearm(name);
}

void WindowCore::KeyPressed()
{
    Dispatch([&] {
        Stop();
        frontEnd.EndProgram(0);
    });
}

void WindowCore::Closed()
{
    Dispatch([&] {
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
