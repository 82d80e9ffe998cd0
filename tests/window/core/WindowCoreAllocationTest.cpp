// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The window's own work per tick allocates nothing: the steps, the repaint
// bookkeeping, a new caption, the timers' pacing and the mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "tests/support/AllocationCounter.h"
#include "tests/support/TestDoubles.h"
#include "tests/support/Tick.h"
#include "window/core/WindowCore.h"

namespace rallo {
namespace {

// A front end whose hooks do nothing.
class QuietFrontEnd final : public FrontEnd {
public:
    ClientSize ClientArea() const override { return WindowCore::DesignClientSize; }
    void Invalidate(const PixelRect&) override {}
    void Rearm(TimerName) override {}
    void ShowCheatsMenu() override {}
    void ReportRunTimeError(const std::string&) override {}
    void EndProgram(int) override {}
};

TEST(WindowCoreAllocation, ATickAllocatesNothing)
{
    test::ManualClock clock;
    test::CountingRandom random(0.3f);
    QuietFrontEnd frontEnd;
    WindowCore core(frontEnd, clock, random);
    core.Created();
    core.Shown();
    const std::int16_t score = core.Score();
    const auto before = test::Allocations();
    for (int tick = 0; tick < 2000; ++tick) {
        for (const auto name : {TimerName::Timer1, TimerName::Timer2}) test::Tick(clock, core, name);
        core.MouseMoved(tick % 700);
    }
    EXPECT_EQ(test::Allocations() - before, 0u);
    EXPECT_NE(core.Score(), score) << "the run should have changed the caption";
}

// Every form of operator new is counted, and each form's block goes back
// through its own delete: a form left to the runtime would go uncounted, or
// be freed by a delete that did not make it. Called as functions, which no
// compiler may leave out.
TEST(WindowCoreAllocation, EveryFormOfNewIsCounted)
{
    constexpr auto wide = std::align_val_t{64};
    const auto before = test::Allocations();
    ::operator delete(::operator new(8));
    ::operator delete[](::operator new[](8));
    ::operator delete(::operator new(8, std::nothrow), std::nothrow);
    ::operator delete[](::operator new[](8, std::nothrow), std::nothrow);
    ::operator delete(::operator new(8), 8);
    ::operator delete[](::operator new[](8), 8);
    for (void* block : {::operator new(8, wide), ::operator new(8, wide, std::nothrow)}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
        ::operator delete(block, wide);
    }
    for (void* block : {::operator new[](100, wide), ::operator new[](100, wide, std::nothrow)}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
        ::operator delete[](block, wide, std::nothrow);
    }
    ::operator delete(::operator new(8, wide), 8, wide);
    ::operator delete[](::operator new[](8, wide), 8, wide);
    EXPECT_EQ(test::Allocations() - before, 12u);
}

}  // namespace
}  // namespace rallo
