// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The test page: the real page with hooks for the tests (TestWorkerHooks.js
// in the worker, TestPageHooks.js on the page). It runs into a run-time error
// as the desktop's error-exit programs do, when its address ends in #score (a
// ball step raises the score past 32767) or #period ("Slow Ball Down" past
// the longest period), and prints the state the error left when the game
// ends; it tells the tests each game timer's deadline, so that they can
// count the ticks taken and how late; and it makes a fault of the program
// when they ask.
#include <emscripten.h>

#include <stdexcept>

#include "game/RandomSource.h"
#include "tests/support/RunTimeErrorSetups.h"
#include "tests/window/web/Form1TestAccess.h"
#include "window/core/MouseButton.h"

namespace {

// Draws as the page's own source does until the tests ask for a fault of
// the program: then a draw throws as a bug would.
class FaultOnRequest final : public rallo::RandomSource {
public:
    explicit FaultOnRequest(rallo::RandomSource& source) : source(source) {}
    void Reseed() override { source.Reseed(); }
    float RandomFraction() override
    {
        if (faulty) throw std::logic_error("a fault the tests asked for");
        return source.RandomFraction();
    }
    bool faulty = false;

private:
    rallo::RandomSource& source;
};

rallo::web::Form1* window = nullptr;
FaultOnRequest* draws = nullptr;

rallo::WindowCore& Core() { return rallo::web::Form1TestAccess::Core(*window); }

}  // namespace

extern "C" {
// Sets up an error before the first tick: 1 a score overflow, 2 a period
// overflow, which then opens the Cheats menu, whose "Slow Ball Down"
// the page's hooks (TestPageHooks.js) choose.
EMSCRIPTEN_KEEPALIVE void rallo_test_set_up(int error)
{
    if (error == 1) rallo::test::SetUpScoreOverflow(Core());
    if (error == 2) {
        rallo::test::SetUpPeriodOverflow(Core());
        Core().MousePressed(rallo::RightButton);
    }
}

EMSCRIPTEN_KEEPALIVE void rallo_test_print_state() { rallo::test::PrintState(Core()); }

// A fault of the program in the middle of the game: the window is left and
// come back to, and the new rally's first draw throws.
EMSCRIPTEN_KEEPALIVE void rallo_test_fault()
{
    draws->faulty = true;
    Core().Deactivated();
    Core().Activated();
}

// The timer's next deadline on the page's clock (performance.now(), in ms),
// or -1 while it is off.
EMSCRIPTEN_KEEPALIVE double rallo_test_deadline(int timer)
{
    const auto deadline = Core().Timer(timer == 0 ? rallo::TimerName::Timer1 : rallo::TimerName::Timer2).Deadline();
    return deadline ? static_cast<double>(deadline->count()) / 1e6 : -1;
}

// The ball's left edge in pixels, as drawn.
EMSCRIPTEN_KEEPALIVE int rallo_test_ball_left() { return Core().PixelsOf(Core().Shape(rallo::ShapeName::Shape1)).left; }

// The player's paddle's top and height and the computer's paddle's top, in
// field units.
EMSCRIPTEN_KEEPALIVE float rallo_test_paddle_top() { return Core().Top(rallo::ShapeName::Shape2); }
EMSCRIPTEN_KEEPALIVE float rallo_test_paddle_height() { return Core().Height(rallo::ShapeName::Shape2); }
EMSCRIPTEN_KEEPALIVE float rallo_test_computer_top() { return Core().Top(rallo::ShapeName::Shape3); }

EMSCRIPTEN_KEEPALIVE int rallo_test_interval() { return Core().Timer(rallo::TimerName::Timer1).Interval(); }
}

int main()
{
    static const rallo::SteadyClock clock;
    static const rallo::web::PageSeedClock seeds;
    static rallo::ClockRandom random(seeds);
    static FaultOnRequest faultOnRequest(random);
    static rallo::web::Form1 form(clock, faultOnRequest);
    window = &form;
    draws = &faultOnRequest;
    form.Show();
    return 0;
}
