// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A pressed mouse button as WindowCore::MousePressed takes it: the platform's bit
// value of the button. A front end translates its toolkit's button to one of
// these; a button with none of them is 0.
#pragma once

namespace rallo {

inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

}  // namespace rallo
