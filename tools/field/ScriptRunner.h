// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs a field script against a fresh stand-alone field.
#pragma once

#include <iosfwd>

#include "game/StandaloneField.h"
#include "tools/field/ScriptCommand.h"

namespace rallo::script {

// Exit statuses of a run.
inline constexpr int RunCompleted = 0;
inline constexpr int RunTimeErrorStatus = 1;
inline constexpr int ScriptErrorStatus = 2;

// Runs one command on the field; `print` writes to out. Run-time errors of
// the game propagate as RunTimeError.
void Execute(const Command& command, StandaloneField& field, std::ostream& out);

// Reads and runs the script line by line. A line that cannot be read stops
// the run before it does anything, as does a run-time error of the game;
// either writes one message naming the line to err. Returns the exit status.
int RunScript(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace rallo::script
