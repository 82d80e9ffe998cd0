// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Single-precision arithmetic of the field. Every sum or difference is a
// float, rounded to single precision before anything compares it; a result
// that overflows single precision is a run-time error, never an infinity.
#pragma once

#include <cfloat>
#include <cmath>
#include <string>

#include "game/RunTimeError.h"

namespace rallo {

static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to single precision at each step");

[[nodiscard]] inline float CheckedSum(float a, float b, const char* what)
{
    const float sum = a + b;
    if (std::isinf(sum)) throw RunTimeError(std::string("Overflow: ") + what);
    return sum;
}

}  // namespace rallo
