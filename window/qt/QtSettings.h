// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Settings of Qt itself that suit a window which repaints a few small boxes 64
// times a second; applied before the QApplication is made.
#pragma once

namespace rallo::qt {

void ApplyQtSettings();

}  // namespace rallo::qt
