// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs a field script against a fresh stand-alone field.
#pragma once

#include <iosfwd>
#include <string_view>

#include "game/StandaloneField.h"
#include "tools/field/ScriptCommand.h"

namespace rallo::script {

// Exit statuses of a run. 1 is the game's run-time error alone; everything
// else that keeps the driver from doing its job (a bad command line, a script
// that cannot be read, a bad line, output that cannot be written) is 2.
inline constexpr int RunCompleted = 0;
inline constexpr int RunTimeErrorStatus = 1;
inline constexpr int ScriptErrorStatus = 2;
inline constexpr int OutputErrorStatus = ScriptErrorStatus;

// Every message on standard error starts with the program's name, as
// command-line tools' messages do.
inline constexpr std::string_view MessagePrefix = "rallo-field: ";

// Runs one command on the field; `print` writes to out. Run-time errors of
// the game propagate as RunTimeError.
void Execute(const Command& command, StandaloneField& field, std::ostream& out);

// Reads and runs the script line by line. A line that cannot be read stops
// the run before it does anything, as does a line longer than MaxLineBytes
// or a run-time error of the game; each writes one message naming the line
// to err. A failure to read the
// script (named so in messages) or to write to out stops the run too, with a
// message that gives the reason. Returns the exit status.
int RunScript(std::istream& script, std::ostream& out, std::ostream& err,
              std::string_view scriptName = "standard input");

}  // namespace rallo::script
