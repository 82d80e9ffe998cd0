// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the Qt program makes of the environment that Qt would read, before Qt
// sees it: play, or refuse with one line that says why. Toolkit-free, so
// that it is tested without Qt.
#pragma once

#include <string>
#include <vector>

#include "window/core/CommandLine.h"

namespace rallo::qt {

// The scale factors the window takes: below the least, the score's letters
// are too small to read; above the most, the window's backing store alone
// would need hundreds of megabytes.
inline constexpr double LeastScaleFactor = 0.5;
inline constexpr double MostScaleFactor = 8;

// The variables the Qt program reads, for the usage: lines of at most 79
// columns, each ending in a newline.
std::string EnvironmentUsage();

// Qt's variables as the environment has them, null where unset, and the
// platforms Qt has installed.
struct QtEnvironment {
    const char* platform;     // QT_QPA_PLATFORM
    const char* scaleFactor;  // QT_SCALE_FACTOR
    std::vector<std::string> installedPlatforms;
};

// Play, or Refuse where a variable holds a value the window cannot use: a
// scale factor that is not a plain decimal from LeastScaleFactor to
// MostScaleFactor, or a platform list that names no installed platform.
StartDecision CheckEnvironment(const QtEnvironment& environment);

// Platform names as a message lists them: sorted, each once, "a, b and c".
std::string ListedPlatforms(std::vector<std::string> names);

}  // namespace rallo::qt
