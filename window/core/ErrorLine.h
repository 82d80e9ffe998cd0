// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The line a run-time error's report puts on standard error, the same on
// every platform: "rallo: <text>" and a newline.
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
