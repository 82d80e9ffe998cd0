// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What rallo makes of its command line and of the environment that its
// toolkit would read, before the toolkit sees either: play, print the usage
// or the version, or refuse with one line that says why.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rallo {

// Exit statuses of a start that never opens a window: a refused command line
// or environment (and usage or version text that could not be written) ends
// with 2, as command-line programs do; a window that cannot be opened, or a
// display lost, with 1, as a run-time error does.
inline constexpr int StartRefusedStatus = 2;
inline constexpr int NoWindowStatus = 1;

// The scale factors the window takes: below the least, the score's letters
// are too small to read; above the most, the window's backing store alone
// would need hundreds of megabytes.
inline constexpr double LeastScaleFactor = 0.5;
inline constexpr double MostScaleFactor = 8;

struct StartDecision {
    enum class Action { Play, Print, Refuse } action;
    // For Print the text for standard output; for Refuse the line for
    // standard error.
    std::string text;
};

// The arguments after the program's name. Rallo takes none but --help and
// --version (and "--", which ends the options before no argument); toolkit
// options are not taken either.
StartDecision ReadCommandLine(std::span<const std::string_view> arguments);

// The toolkit's variables as the environment has them, null where unset,
// and the platforms the toolkit has installed.
struct ToolkitEnvironment {
    const char* platform;     // QT_QPA_PLATFORM
    const char* scaleFactor;  // QT_SCALE_FACTOR
    std::vector<std::string> installedPlatforms;
};

// Play, or Refuse where a variable holds a value the window cannot use: a
// scale factor that is not a plain decimal from LeastScaleFactor to
// MostScaleFactor, or a platform list that names no installed platform.
StartDecision CheckEnvironment(const ToolkitEnvironment& environment);

// Platform names as a message lists them: sorted, each once, "a, b and c".
std::string ListedPlatforms(std::vector<std::string> names);

// The line that says what the system would not do, and its reason.
std::string SystemFailureLine(std::string_view what, std::string_view reason);

}  // namespace rallo
