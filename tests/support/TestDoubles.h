// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A clock that moves only when told and a random source that counts rallies.
#pragma once

#include "game/RandomSource.h"
#include "window/core/Clock.h"

namespace rallo::test {

class ManualClock final : public Clock {
public:
    Nanoseconds Now() const override { return now; }
    void Advance(Nanoseconds by) { now += by; }
    Nanoseconds now{1'000'000'000};
};

// Counts rally starts; every draw is the same fraction.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(float fraction = 0.5f) : fraction(fraction) {}
    void Reseed() override { ++rallies; }
    float RandomFraction() override { return fraction; }
    int rallies = 0;
    float fraction;
};

}  // namespace rallo::test
