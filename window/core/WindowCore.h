// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window without its toolkit: the play field with its four elements
// and the game state, the two timers, and every decision the window makes.
// A front end owns one, feeds it the platform's events and draws what the
// elements hold; the core asks it for the rest through the FrontEnd hooks.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/DesignValues.h"
#include "game/Element.h"
#include "game/Field.h"
#include "game/GameState.h"
#include "game/RandomSource.h"
#include "window/core/CheatsMenu.h"
#include "window/core/Clock.h"
#include "window/core/FocusTracker.h"
#include "window/core/FrontEnd.h"
#include "window/core/GameTimer.h"
#include "window/core/MouseButton.h"
#include "window/core/Painter.h"
#include "window/core/PixelRect.h"

namespace rallo {

class WindowCore final {
public:
    static constexpr ClientSize DesignClientSize{1016, 741};
    static constexpr std::int32_t DesignInterval = 1;
    static constexpr std::int32_t SlowDownStep = 10;
    static constexpr float PaddleGrowth = 10.0f;
    static constexpr float RemovedPaddleDrop = 100.0f;

    // The front end must outlive the core; the core calls none of its hooks
    // while being made.
    WindowCore(FrontEnd& frontEnd, const Clock& clock, RandomSource& random);
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // The field and the game state, to read; only the core's own events
    // change them.
    float ScaleWidth() const { return scaleWidth; }
    float ScaleHeight() const { return scaleHeight; }
    float Left(ShapeName shape) const { return Shape(shape).Left; }
    float Top(ShapeName shape) const { return Shape(shape).Top; }
    float Height(ShapeName shape) const { return Shape(shape).Height; }
    BallHeading Direction() const { return state.Direction(); }
    PaddleHeading PaddleDirection() const { return state.PaddleDirection(); }
    std::int16_t Score() const { return state.Score(); }

    // Whether the program has ended: by a key, the close box or a run-time
    // error. From then on no event does anything; the front end is told once,
    // by EndProgram, and asks here whenever it needs to know.
    bool Ended() const { return ended; }

    // What a front end draws.
    const Element& Shape(ShapeName shape) const { return shapes[static_cast<std::size_t>(shape)]; }
    const Element& Label1() const { return label1; }
    const std::string& Label1Caption() const { return caption; }
    PixelRect PixelsOf(const Element& element) const;

    // Repaints the dirty area, the union of `dirty`'s rectangles, through
    // `painter`, which clips to it: the background over each rectangle, then
    // each element that meets one of them, in this order: the label (its
    // background, then the caption), the paddles (the box in the outline
    // colour, then the box less the outline on each side in the fill colour,
    // so that the outline is whole logical pixels at any scale), the ball on
    // top.
    void Paint(Painter& painter, std::span<const PixelRect> dirty) const;

    // A timer, to read; only the core's own decisions change it.
    const GameTimer& Timer(TimerName name) const { return timers[static_cast<std::size_t>(name)]; }

    // The platform's events. Each runs to completion and ends by repainting
    // what it changed; a run-time error in it ends the program through
    // ReportRunTimeError, after that repaint, and after the program has ended
    // no event does anything. window/core/FrontEnd.h says which platform event
    // each stands for.
    void Created();
    void Shown();
    void Activated();
    void Deactivated();
    void TimerFired(TimerName name);
    void MouseMoved(double pixelY);
    void MousePressed(int button);  // a value of window/core/MouseButton.h
    void MenuChosen(CheatsItem item);
    void KeyPressed();
    void Closed();

private:
    friend class WindowCoreTestAccess;

    // The rules' way into the core (game/Field.h's PlayField): Dispatch hands
    // the running handler one, so that whatever the procedures change is
    // repainted and a run-time error they raise is handled.
    class RulesField {
    public:
        explicit RulesField(WindowCore& core) : core(core) {}
        float ScaleWidth() const { return core.ScaleWidth(); }
        float ScaleHeight() const { return core.ScaleHeight(); }
        float Left(ShapeName shape) const { return core.Left(shape); }
        float Top(ShapeName shape) const { return core.Top(shape); }
        float Height(ShapeName shape) const { return core.Height(shape); }
        void SetLeft(ShapeName shape, float value) { core.Change(shape, &Element::Left, value); }
        void SetTop(ShapeName shape, float value) { core.Change(shape, &Element::Top, value); }
        void SetHeight(ShapeName shape, float value) { core.Change(shape, &Element::Height, value); }
        void SetLabel1Caption(std::string_view text) { core.ChangeCaption(text); }
        BallHeading Direction() const { return core.state.Direction(); }
        void SetDirection(BallHeading value) { core.state.SetDirection(value); }
        PaddleHeading PaddleDirection() const { return core.state.PaddleDirection(); }
        void SetPaddleDirection(PaddleHeading value) { core.state.SetPaddleDirection(value); }
        std::int16_t Score() const { return core.state.Score(); }
        void SetScore(std::int16_t value) { core.state.SetScore(value); }

    private:
        WindowCore& core;
    };

    GameTimer& TimerToChange(TimerName name) { return timers[static_cast<std::size_t>(name)]; }
    Element& ShapeToChange(ShapeName shape) { return shapes[static_cast<std::size_t>(shape)]; }
    template <class Handler>
    void Dispatch(Handler&& handler);
    // Which of an element's measures Change sets: &Element::Left, &Element::Top, ...
    using Measure = float Element::*;
    void Change(ShapeName shape, Measure property, float value);
    void ChangeCaption(std::string_view text);
    void EndWithRunTimeError(const char* what);
    void RunCheat(RulesField& field, CheatsItem item);
    void SwitchOff(TimerName name);
    void Stop();
    void Flush();
    void Repaint(const PixelRect& rect);

    FrontEnd& frontEnd;
    const Clock& clock;
    RandomSource& random;
    float scaleWidth = DesignScaleWidth;
    float scaleHeight = DesignScaleHeight;
    // Shape1 the ball, Shape2 the player's paddle, Shape3 the computer's
    // (ShapeName); Label1 the score label and its caption.
    std::array<Element, 3> shapes = {DesignShape1, DesignShape2, DesignShape3};
    Element label1 = DesignLabel1;
    std::string caption = DesignCaption;
    // Timer1 paces the ball, Timer2 the computer's paddle (TimerName).
    std::array<GameTimer, 2> timers;
    GameState state;
    FocusTracker focus;
    bool ended = false;

    // Repainting owed by the running handler: the pixels each changed element
    // covered before its first change, and whether the caption changed.
    std::array<std::optional<PixelRect>, 3> vacated;
    bool captionChanged = false;
};

}  // namespace rallo
