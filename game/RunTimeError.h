// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A run-time error of the game: it ends the program through the platform's
// error report. Nothing in the rules catches it.
#pragma once

#include <stdexcept>

namespace rallo {

class RunTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rallo
