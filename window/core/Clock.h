// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The steady clock the timers are paced on, replaceable in tests.
#pragma once

#include <chrono>

namespace rallo {

using Nanoseconds = std::chrono::nanoseconds;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Nanoseconds Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    Nanoseconds Now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
};

}  // namespace rallo
