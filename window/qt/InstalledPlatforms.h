// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The platforms that Qt has installed, as QT_QPA_PLATFORM names them.
#pragma once

#include <string>
#include <vector>

namespace rallo::qt {

// The keys of the platform plugins where Qt looks for them (its plugin
// folders and QT_QPA_PLATFORM_PLUGIN_PATH), read from each plugin's metadata
// without loading it. Callable before the QApplication is made.
std::vector<std::string> InstalledPlatforms();

}  // namespace rallo::qt
