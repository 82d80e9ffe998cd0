// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The scales Qt has computed for the screens, whichever of its variables
// set them (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI,
// QT_ENABLE_HIGHDPI_SCALING, ...) or the desktop itself: checked once the
// QApplication exists, before any window or backing store is made.
#pragma once

#include <optional>
#include <string>

namespace rallo::qt {

// The line that refuses a screen's device pixel ratio outside
// LeastScaleFactor to MostScaleFactor, or its font dots per inch outside the
// same range about 96; nothing where every screen is in range.
std::optional<std::string> RefusedScreenScale();

}  // namespace rallo::qt
