// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The pseudo-random source of the rally start: uniform fractions in [0, 1)
// and a reseed. Replaceable, so that a test or the field driver can hand the
// rally start exactly the draws it wants.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace rallo {

// The fraction made of a generator's 32 random bits: the top 24 over 2^24,
// exact in single precision and at most 1 - 2^-24. The standard library's
// float distributions can round up to 1.0, so they are not used.
constexpr float FractionOf(std::uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1p-24f; }

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;
    // A single-precision r with 0 <= r < 1.
    virtual float RandomFraction() = 0;
};

// The clock a reseed reads: a count that moves with time.
class SeedClock {
public:
    virtual ~SeedClock() = default;
    virtual std::uint64_t Ticks() const = 0;
};

// std::chrono::system_clock, counted in its own ticks.
const SeedClock& SystemClock();

// The game's own source. Each Reseed seeds it afresh from the clock's reading
// and from the number of reseeds this source has made before, so that no seed
// repeats within a run: two rally starts in the same tick of a coarse clock
// still draw differently.
class ClockRandom final : public RandomSource {
public:
    explicit ClockRandom(const SeedClock& seedClock = SystemClock());
    void Reseed() override;
    float RandomFraction() override;

private:
    const SeedClock& clock;
    std::uint64_t reseeds = 0;
    std::mt19937 generator;
};

// Hands out a fixed sequence of fractions, in order, and ignores reseeds;
// drawing past the end is a logic error. It hands out what it was given:
// the rally start checks each draw.
class FixedDraws final : public RandomSource {
public:
    explicit FixedDraws(std::span<const float> fractions);
    void Reseed() override {}
    float RandomFraction() override;

private:
    std::vector<float> draws;
    std::size_t next = 0;
};

}  // namespace rallo
