// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The shortest decimal text that reads back as the same float, written as the
// standard library's std::to_chars(float) writes it: the fewest significant
// digits, the nearest such decimal to the value, in fixed or in scientific
// notation, whichever is shorter (fixed on a tie), as "1.5", "1e-05",
// "123456", "-0", "inf", "nan". Made here from printf and strtof, which every
// C library has exactly, because some standard libraries lack to_chars(float).
#pragma once

#include <string>

namespace rallo::script {

std::string ShortestDecimal(float value);

}  // namespace rallo::script
