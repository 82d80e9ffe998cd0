// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "game/RandomSource.h"

#include <chrono>
#include <stdexcept>

namespace rallo {

namespace {

class SystemSeedClock final : public SeedClock {
public:
    std::uint64_t Ticks() const override
    {
        return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
};

}  // namespace

const SeedClock& SystemClock()
{
    static const SystemSeedClock clock;
    return clock;
}

ClockRandom::ClockRandom(const SeedClock& seedClock) : clock(seedClock) {}

void ClockRandom::Reseed()
{
    const std::uint64_t ticks = clock.Ticks();
    const std::uint64_t count = reseeds++;
    // Every bit of the reading and of the count goes into the seed.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                       static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count >> 32)};
    generator.seed(seed);
}

float ClockRandom::RandomFraction() { return FractionOf(static_cast<std::uint32_t>(generator())); }

FixedDraws::FixedDraws(std::span<const float> fractions) : draws(fractions.begin(), fractions.end()) {}

float FixedDraws::RandomFraction()
{
    if (next == draws.size()) throw std::logic_error("no draws left");
    return draws[next++];
}

}  // namespace rallo
