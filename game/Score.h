// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The score caption and the score change.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/Field.h"
#include "game/RunTimeError.h"

namespace rallo {

// Sets Label1's caption to "Score: " and the score in plain decimal.
template <PlayField F>
void ShowScore(F& field)
{
    constexpr std::string_view prefix = "Score: ";
    char text[prefix.size() + 8];
    prefix.copy(text, prefix.size());
    const auto end = std::to_chars(text + prefix.size(), text + sizeof text, field.Score()).ptr;
    field.SetLabel1Caption(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Score +1 (the computer missed), then ShowScore. Past 32767 is an overflow:
// score and caption keep their values.
template <PlayField F>
void RaiseScore(F& field)
{
    const std::int16_t score = field.Score();
    if (score == std::numeric_limits<std::int16_t>::max())
        throw RunTimeError("Overflow: Score cannot be raised past 32767");
    field.SetScore(static_cast<std::int16_t>(score + 1));
    ShowScore(field);
}

// Score -1 (the player missed), then ShowScore. Below -32768 is an overflow.
template <PlayField F>
void LowerScore(F& field)
{
    const std::int16_t score = field.Score();
    if (score == std::numeric_limits<std::int16_t>::min())
        throw RunTimeError("Overflow: Score cannot be lowered past -32768");
    field.SetScore(static_cast<std::int16_t>(score - 1));
    ShowScore(field);
}

}  // namespace rallo
