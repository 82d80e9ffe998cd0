// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Reads one line of a field script into a command.
#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>

#include "tools/field/ScriptCommand.h"

namespace rallo::script {

// A line the reader cannot take; the message says what is wrong with it.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command on this line, or nothing for an empty line or a comment.
// Throws ScriptError for a line that cannot be read.
std::optional<Command> ReadLine(std::string_view line);

}  // namespace rallo::script
