// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "game/HeadingNames.h"
#include "game/RandomSource.h"
#include "game/StandaloneField.h"
#include "game/StartRally.h"

namespace rallo {
namespace {

constexpr float Largest = 1.0f - 0x1p-24f;  // the largest fraction below 1

// A clock that reads whatever the test sets.
class SetClock final : public SeedClock {
public:
    explicit SetClock(std::uint64_t ticks = 0) : reading(ticks) {}
    std::uint64_t Ticks() const override { return reading; }
    std::uint64_t reading;
};

using Draws = std::array<float, 5>;

Draws Draw(RandomSource& random)
{
    Draws draws;
    for (float& r : draws) r = random.RandomFraction();
    return draws;
}

Draws DrawAfterReseed(RandomSource& random)
{
    random.Reseed();
    return Draw(random);
}

TEST(ClockRandom, EqualReadingsInTwoFreshSourcesGiveEqualDraws)
{
    const SetClock clock(1'766'570'000'000'000'000);
    ClockRandom first(clock), second(clock);
    const Draws firstDraws = DrawAfterReseed(first);
    EXPECT_EQ(DrawAfterReseed(second), firstDraws);
    EXPECT_EQ(DrawAfterReseed(first), DrawAfterReseed(second));  // and at their second reseeds
}

TEST(ClockRandom, DifferentReadingsGiveDifferentDraws)
{
    const std::pair<std::uint64_t, std::uint64_t> readings[] = {
        {1, 2},
        {1, 1 + (std::uint64_t{1} << 32)},  // the high word counts
        {0, std::uint64_t{1} << 63},
    };
    for (const auto& [one, other] : readings) {
        const SetClock oneClock(one), otherClock(other);
        ClockRandom oneSource(oneClock), otherSource(otherClock);
        EXPECT_NE(DrawAfterReseed(oneSource), DrawAfterReseed(otherSource)) << one << " " << other;
    }
}

TEST(ClockRandom, ReseedsFromTheClockAtEveryCall)
{
    // Two sources that draw differently after the same first reading draw
    // alike again once both reseed at a second reading.
    SetClock clock(1000);
    ClockRandom few(clock), many(clock), later(clock);
    few.Reseed();
    many.Reseed();
    later.Reseed();
    Draw(few);
    for (int i = 0; i < 17; ++i) Draw(many);
    Draw(later);
    clock.reading = 2000;
    const Draws atSecondReading = DrawAfterReseed(few);
    EXPECT_EQ(DrawAfterReseed(many), atSecondReading);
    clock.reading = 3000;
    EXPECT_NE(DrawAfterReseed(later), atSecondReading);
}

TEST(ClockRandom, NoSeedRepeatsWithinARunWhateverTheClockReads)
{
    // A clock that stands still for a while, then is set back one tick at
    // each reseed: every reseed of the one source still draws anew.
    SetClock clock(5000);
    ClockRandom random(clock);
    std::set<Draws> seen;
    for (int i = 0; i < 3000; ++i) {
        if (i >= 1000) --clock.reading;
        EXPECT_TRUE(seen.insert(DrawAfterReseed(random)).second) << "reseed " << i;
    }
}

TEST(ClockRandom, ReachesEveryHeadingAboutEquallyOften)
{
    SetClock clock;
    ClockRandom random(clock);
    std::map<BallHeading, int> directions;
    std::map<PaddleHeading, int> paddleDirections;
    for (int rally = 0; rally < 4000; ++rally) {
        ++clock.reading;
        StandaloneField field;
        StartRally(field, random);
        ++directions[field.Direction()];
        ++paddleDirections[field.PaddleDirection()];
    }
    EXPECT_EQ(directions.size(), 4u);
    for (const auto& [heading, count] : directions) EXPECT_NEAR(count, 1000, 150) << NameOf(heading);
    EXPECT_EQ(paddleDirections.size(), 2u);
    for (const auto& [heading, count] : paddleDirections) EXPECT_NEAR(count, 2000, 200) << NameOf(heading);
}

TEST(RandomFraction, IsTheTopTwentyFourBitsAndNeverReachesOne)
{
    EXPECT_EQ(FractionOf(0), 0.0f);
    EXPECT_EQ(FractionOf(0xFFu), 0.0f);
    EXPECT_EQ(FractionOf(0x100u), 0x1p-24f);
    EXPECT_EQ(FractionOf(0x80000000u), 0.5f);
    EXPECT_EQ(FractionOf(0xFFFFFFFFu), Largest);

    ClockRandom random;
    random.Reseed();
    for (int i = 0; i < 100'000; ++i) {
        const float r = random.RandomFraction();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(FixedDraws, HandsOutItsFractionsInOrder)
{
    const std::array<float, 2> two = {0.25f, Largest};
    FixedDraws draws(two);
    draws.Reseed();
    EXPECT_EQ(draws.RandomFraction(), 0.25f);
    EXPECT_EQ(draws.RandomFraction(), Largest);
    EXPECT_THROW(draws.RandomFraction(), std::logic_error);
}

}  // namespace
}  // namespace rallo
