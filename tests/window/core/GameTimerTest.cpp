// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "game/RunTimeError.h"
#include "tests/support/TestDoubles.h"
#include "window/core/GameTimer.h"

namespace rallo {
namespace {

using namespace std::chrono_literals;
using test::ManualClock;

// A timer as the window has it once it can hold timers.
GameTimer Started(const Clock& clock, std::int32_t interval)
{
    GameTimer timer(clock, "Timer1", interval);
    timer.Start();
    return timer;
}

TEST(GameTimer, RaisesShortPeriodsAndRoundsUpToWholeClockTicks)
{
    struct Case {
        std::int32_t interval;
        Nanoseconds period;
    };
    const Case cases[] = {
        {0, 15'625us},
        {1, 15'625us},
        {10, 15'625us},
        {11, 15'625us},
        {15, 15'625us},
        {16, 31'250us},
        {21, 31'250us},
        {31, 31'250us},
        {32, 46'875us},
        {1000, 1'000'000us},
        {GameTimer::LongestInterval, 2'147'483'656'250us},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTimer::PeriodOf(c.interval), c.period) << c.interval;
}

// The ticks due within the span, each delivered up to 3 ms late.
int TicksIn(Nanoseconds span, std::int32_t interval)
{
    ManualClock clock;
    GameTimer timer = Started(clock, interval);
    std::mt19937 jitter(7);
    const Nanoseconds end = clock.now + span;
    int ticks = 0;
    while (true) {
        if (*timer.Deadline() > end) break;
        clock.now = *timer.Deadline() + Nanoseconds(jitter() % 3'000'000);
        ticks += timer.TakeTick(clock.now);
    }
    return ticks;
}

TEST(GameTimer, KeepsToItsScheduleWithoutDrift)
{
    EXPECT_EQ(TicksIn(60s, 1), 3840);
    EXPECT_EQ(TicksIn(60s, 11), 3840);
    EXPECT_EQ(TicksIn(60s, 21), 1920);
}

TEST(GameTimer, TicksOnlyWhenDueAndOnceForAStall)
{
    ManualClock clock;
    GameTimer timer = Started(clock, 1);
    const Nanoseconds start = clock.now;
    EXPECT_FALSE(timer.TakeTick(start + 15ms));
    EXPECT_TRUE(timer.TakeTick(start + 15'625us));
    EXPECT_FALSE(timer.TakeTick(start + 15'626us));
    // A stall of six periods gives one tick, and the schedule keeps its phase.
    EXPECT_TRUE(timer.TakeTick(start + 100ms));
    EXPECT_FALSE(timer.TakeTick(start + 100ms));
    EXPECT_EQ(*timer.Deadline(), start + 7 * 15'625us);
}

TEST(GameTimer, WaitsWholeMillisecondsRoundedUpToTheDeadline)
{
    ManualClock clock;
    GameTimer timer = Started(clock, 1);  // due in 15.625 ms
    EXPECT_EQ(timer.MillisecondsToDeadline(), 16);
    clock.Advance(15ms);
    EXPECT_EQ(timer.MillisecondsToDeadline(), 1);
    clock.Advance(625us);
    EXPECT_EQ(timer.MillisecondsToDeadline(), 0);
    clock.Advance(1s);
    EXPECT_EQ(timer.MillisecondsToDeadline(), 0);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.MillisecondsToDeadline().has_value());
}

TEST(GameTimer, ANewIntervalAppliesFromTheNextTick)
{
    ManualClock clock;
    GameTimer timer = Started(clock, 1);
    const Nanoseconds first = *timer.Deadline();
    timer.SetInterval(21);
    EXPECT_EQ(*timer.Deadline(), first);
    EXPECT_TRUE(timer.TakeTick(first));
    EXPECT_EQ(*timer.Deadline(), first + 31'250us);
}

TEST(GameTimer, SwitchesOffAndOn)
{
    ManualClock clock;
    GameTimer timer = Started(clock, 1);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer.TakeTick(clock.now + 1s));
    clock.Advance(1s);
    timer.SetEnabled(true);
    EXPECT_EQ(*timer.Deadline(), clock.now + 15'625us);
}

TEST(GameTimer, RefusesANegativePeriod)
{
    ManualClock clock;
    GameTimer timer = Started(clock, 1);
    EXPECT_THROW(timer.SetInterval(-10), RunTimeError);
    EXPECT_EQ(timer.Interval(), 1);
}

// Made, a timer is on but counts nothing until it starts; its first tick is
// then one period away.
TEST(GameTimer, CountsFromItsStart)
{
    ManualClock clock;
    GameTimer timer(clock, "Timer1", 1);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Deadline().has_value());
    EXPECT_FALSE(timer.TakeTick(clock.now + 1s));
    clock.Advance(1s);
    timer.Start();
    EXPECT_EQ(timer.Deadline(), clock.now + 15'625us);
}

TEST(GameTimer, LengthensUpToTheLongestPeriodAndNoFurther)
{
    struct Case {
        std::int32_t from;
        std::int32_t by;
        std::optional<std::int32_t> to;  // nothing: an overflow
    };
    constexpr std::int32_t Longest = GameTimer::LongestInterval;
    const Case cases[] = {
        {1, 10, 11},
        {Longest - 10, 10, Longest},
        {Longest - 5, 10, std::nullopt},
        {Longest, 1, std::nullopt},
        {Longest, Longest, std::nullopt},
    };
    for (const auto& c : cases) {
        ManualClock clock;
        GameTimer timer = Started(clock, c.from);
        const Nanoseconds deadline = *timer.Deadline();
        if (c.to) {
            timer.Lengthen(c.by);
            EXPECT_EQ(timer.Interval(), *c.to) << c.from << " + " << c.by;
        } else {
            try {
                timer.Lengthen(c.by);
                ADD_FAILURE() << c.from << " + " << c.by << " was not refused";
            } catch (const RunTimeError& error) {
                EXPECT_STREQ(error.what(), "Overflow: Timer1.Interval cannot be lengthened past 2147483647 ms");
            }
            EXPECT_EQ(timer.Interval(), c.from);
        }
        EXPECT_EQ(timer.Deadline(), deadline) << "a longer period applies from the next tick";
    }
}

}  // namespace
}  // namespace rallo
