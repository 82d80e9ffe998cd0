// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The field driver writes each float as std::to_chars(float) does, also where
// the standard library lacks that function (emscripten's).
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "tools/field/ShortestDecimal.h"

namespace {

using rallo::script::ShortestDecimal;

// Known answers, as libstdc++'s to_chars writes them.
TEST(ShortestDecimal, WritesWhatToCharsWrites)
{
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1"},
        {1.5f, "1.5"},
        {-125.0f, "-125"},
        {0.1f, "0.1"},
        {0.01f, "0.01"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-4f, "1e-04"},  // scientific where it is shorter than fixed
        {1e-5f, "1e-05"},
        {1e6f, "1e+06"},
        {999999.0f, "999999"},
        {1e8f, "1e+08"},
        {1e9f, "1e+09"},
        {1e10f, "1e+10"},
        {12582911.0f, "12582911"},
        {16777216.0f, "16777216"},
        {16777218.0f, "16777218"},
        {0x1p32f, "4294967296"},  // a whole number in fixed notation is exact
        {0x1p64f, "1.8446744e+19"},
        {0x1p127f, "1.7014118e+38"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {0x1.fffffcp-127f, "1.1754942e-38"},  // the largest subnormal
        {0x1p-149f, "1e-45"},                 // the smallest
        {-0x1p-149f, "-1e-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestDecimal(value), text) << "for " << value;
}

// Random bit patterns and random small binary fractions (the field's values).
float RandomFloat(std::mt19937& random, int i)
{
    if (i % 2 == 0) return std::ldexp(static_cast<float>(random() % 100000), static_cast<int>(random() % 40) - 20);
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(ShortestDecimal, ReadsBackAsTheSameFloat)
{
    std::mt19937 random(20261224);
    for (int i = 0; i < 100000; ++i) {
        const float value = RandomFloat(random, i);
        if (!std::isfinite(value)) continue;
        const std::string text = ShortestDecimal(value);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

#if defined(__cpp_lib_to_chars)
TEST(ShortestDecimal, MatchesToCharsOnRandomFloats)
{
    std::mt19937 random(1224);
    for (int i = 0; i < 300000; ++i) {
        const float value = RandomFloat(random, i);
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        ASSERT_EQ(ShortestDecimal(value), std::string(text, end));
    }
}
#endif

}  // namespace
