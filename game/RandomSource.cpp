// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "game/RandomSource.h"

#include <chrono>
#include <stdexcept>

namespace rallo {

void ClockRandom::Reseed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    generator.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

float ClockRandom::RandomFraction() { return FractionOf(static_cast<std::uint32_t>(generator())); }

FixedDraws::FixedDraws(std::span<const float> fractions) : draws(fractions.begin(), fractions.end())
{
    for (const float r : draws)
        if (!(r >= 0.0f && r < 1.0f)) throw std::invalid_argument("draw outside [0, 1)");
}

float FixedDraws::RandomFraction()
{
    if (next == draws.size()) throw std::logic_error("no draws left");
    return draws[next++];
}

}  // namespace rallo
