// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A clear end when no window can be opened.
#pragma once

namespace rallo::qt {

// Call before the QApplication is made. Where Qt then finds no display to
// open a window on (none is set, or the one set refuses the connection), the
// program prints one line saying so and how to fix it, and ends with status
// 1, instead of Qt's abort. Qt's messages while it starts are held back and
// passed on once it has its display, so that on failure that line is all.
void ExitClearlyWithoutDisplay();

}  // namespace rallo::qt
