// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Qt's messages, for the whole run, through ToolkitMessages: held
// while the window opens, then each passed on as a line of rallo's; a fatal
// one ends the program once, with one line that says why and status 1,
// never with Qt's abort.
#pragma once

#include <string>
#include <vector>

namespace rallo::qt {

// Call before the QApplication is made, with the platforms Qt has.
void WatchQtMessages(std::vector<std::string> installedPlatforms);

// Call once the window is shown.
void WindowOpened();

}  // namespace rallo::qt
