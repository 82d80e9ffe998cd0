// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What rallo makes of its command line, where its front end is given one (a
// program started from a terminal): play, print the usage or the version, or
// refuse with one line that says why. The front end adds to the usage the
// environment variables it reads. A program that is given none, as one
// started from a desktop's file manager is, need not read it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace rallo {

// Exit statuses of a start that never opens a window: a refused command line
// or environment (and usage or version text that could not be written) ends
// with 2, as command-line programs do; a window that cannot be opened, or a
// display lost, with 1, as a run-time error does.
inline constexpr int StartRefusedStatus = 2;
inline constexpr int NoWindowStatus = 1;

struct StartDecision {
    enum class Action { Play, Print, Refuse } action;
    // For Print the text for standard output; for Refuse the line for
    // standard error.
    std::string text;
};

// The arguments after the program's name. Rallo takes none but --help and
// --version (and "--", which ends the options before no argument), nor any
// option of the toolkit's. `environment` is the usage's list of the
// variables the front end reads, lines of at most 79 columns under
// "Environment:", each ending in a newline.
StartDecision ReadCommandLine(std::span<const std::string_view> arguments, std::string_view environment);

// The line that says what the system would not do, and its reason.
std::string SystemFailureLine(std::string_view what, std::string_view reason);

}  // namespace rallo
