// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// One command of a field script, read and checked, ready to run.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "game/Field.h"

namespace rallo::script {

// The values that `set` can change, in the order `print` lists them.
enum class Setting : std::uint8_t {
    ScaleWidth,
    ScaleHeight,
    Shape1Left,
    Shape1Top,
    Shape2Top,
    Shape2Height,
    Shape3Top,
    Shape3Height,
    Direction,
    PaddleDirection,
    Score,
};

struct Set {
    Setting setting;
    std::variant<float, std::int16_t, BallHeading, PaddleHeading> value;
};

// `ball N` and `paddle N`.
struct Steps {
    enum class Procedure : std::uint8_t { MoveBall, MoveComputerPaddle } procedure;
    std::uint64_t count;
};

struct Rally {
    std::array<float, 5> draws;
};

struct Print {};

using Command = std::variant<Set, Steps, Rally, Print>;

}  // namespace rallo::script
