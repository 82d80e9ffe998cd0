// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/core/GameTimer.h"

#include <algorithm>
#include <string>

#include "game/RunTimeError.h"

namespace rallo {

GameTimer::GameTimer(const Clock& clock, std::string_view name, std::int32_t interval)
    : clock(clock), name(name), interval(interval)
{
}

void GameTimer::Start()
{
    if (enabled) deadline = clock.Now() + Period();
}

Nanoseconds GameTimer::PeriodOf(std::int32_t interval)
{
    const std::int64_t raised = std::max(interval, ShortestInterval);
    const std::int64_t ticks = (raised * 1'000'000 + ClockTick.count() - 1) / ClockTick.count();
    return ticks * ClockTick;
}

void GameTimer::SetInterval(std::int32_t milliseconds)
{
    if (milliseconds < 0) throw RunTimeError("Invalid property value: Timer Interval " + std::to_string(milliseconds));
    interval = milliseconds;
}

// The sum in 64 bits, so that the check cannot overflow itself.
void GameTimer::Lengthen(std::int32_t milliseconds)
{
    const std::int64_t longer = std::int64_t{interval} + milliseconds;
    if (longer > LongestInterval)
        throw RunTimeError("Overflow: " + std::string(name) + ".Interval cannot be lengthened past " +
                           std::to_string(LongestInterval) + " ms");
    interval = static_cast<std::int32_t>(longer);
}

void GameTimer::SetEnabled(bool on)
{
    if (on == enabled) return;
    enabled = on;
    if (on)
        deadline = clock.Now() + Period();
    else
        deadline.reset();
}

std::optional<int> GameTimer::MillisecondsToDeadline() const
{
    if (!deadline) return std::nullopt;
    const std::int64_t wait = std::max<std::int64_t>(0, (*deadline - clock.Now()).count());
    return static_cast<int>(std::min<std::int64_t>((wait + 999'999) / 1'000'000, INT32_MAX));
}

bool GameTimer::TakeTick(Nanoseconds now)
{
    if (!deadline || now < *deadline) return false;
    const Nanoseconds period = Period();
    *deadline += period;
    if (*deadline <= now) *deadline += ((now - *deadline) / period + 1) * period;
    return true;
}

}  // namespace rallo
