// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A pressed mouse button as WindowCore::MousePressed takes it: the game's
// bit value of the button, left 1, right 2 and middle 4, as the game's rules
// have them. These are the core's own values, whatever a platform's are: a
// front end maps its platform's button (its message, its button code or its
// index) to one of them, and a button with none of them to 0.
#pragma once

namespace rallo {

inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

}  // namespace rallo
