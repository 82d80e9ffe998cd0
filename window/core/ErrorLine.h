// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Every line the program puts on standard error, the same on every
// platform: "rallo: <text>" and a newline. A run-time error's report is one;
// so is every message of the program's start (window/core/CommandLine.h and
// a front end's own checks of its environment) and of its toolkit, which show
// what they echo through text/ShownText.h.
#pragma once

#include <string>
#include <string_view>

#include "window/core/Program.h"

namespace rallo {

inline std::string ErrorLine(std::string_view text)
{
    std::string line(ProgramCommand);
    line.append(": ").append(text).append("\n");
    return line;
}

}  // namespace rallo
