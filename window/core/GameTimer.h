// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A periodic game timer with the platform's pacing: a requested period below
// 10 ms is raised to 10 ms, and every period is rounded up to whole clock
// ticks of 15.625 ms. Ticks fall due on a fixed schedule of deadlines, so
// they do not drift; a tick that is late by whole periods is delivered once.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "window/core/Clock.h"

namespace rallo {

class GameTimer {
public:
    static constexpr Nanoseconds ClockTick{15'625'000};
    static constexpr std::int32_t ShortestInterval = 10;
    // The longest period the timers accept, as on Windows: 2^31 - 1 ms.
    static constexpr std::int32_t LongestInterval = std::numeric_limits<std::int32_t>::max();

    // The timer is made enabled but not yet counting: `name` is what its
    // run-time errors call it.
    GameTimer(const Clock& clock, std::string_view name, std::int32_t interval);

    // Starts the schedule, once the window can hold timers: an enabled
    // timer's first tick falls due one period from now.
    void Start();

    // The requested period in ms. A period below 0 is refused with a
    // run-time error and leaves the timer as it was.
    std::int32_t Interval() const { return interval; }
    void SetInterval(std::int32_t milliseconds);

    // Lengthens the period by `milliseconds` (at least 0). A sum past
    // LongestInterval is an overflow: a run-time error, and the period stays
    // as it was.
    void Lengthen(std::int32_t milliseconds);

    // A timer switched on counts from then; one switched off has no deadline.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool enabled);

    // The time between two ticks, as the platform paces the requested period.
    Nanoseconds Period() const { return PeriodOf(interval); }
    static Nanoseconds PeriodOf(std::int32_t interval);

    // When the next tick falls due; nothing while the timer is off or before
    // it has started.
    std::optional<Nanoseconds> Deadline() const { return deadline; }

    // How long from now until the next deadline, in whole milliseconds rounded
    // up (0 once it has passed), for a platform timer with a resolution of a
    // millisecond; nothing while the timer is off.
    std::optional<int> MillisecondsToDeadline() const;

    // True, once, when a tick is due at `now`; the schedule then moves on to
    // the next deadline after now.
    bool TakeTick(Nanoseconds now);

private:
    const Clock& clock;
    std::string_view name;
    std::int32_t interval;
    bool enabled = true;
    std::optional<Nanoseconds> deadline;
};

}  // namespace rallo
