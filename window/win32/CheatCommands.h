// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Cheats pop-up's command ids: each item of window/core/CheatsMenu.h is
// FirstCheatCommand plus its value, and a WM_COMMAND is a Cheats item only
// where its id is one of those.
#pragma once

#include <cstdint>
#include <optional>

#include "window/core/CheatsMenu.h"

namespace rallo::win32 {

inline constexpr unsigned FirstCheatCommand = 100;

constexpr unsigned CommandOf(CheatsItem item) { return FirstCheatCommand + static_cast<unsigned>(item); }

// The item a WM_COMMAND's wParam chooses: a menu's command (0 in the high
// word, HIWORD) whose id (the low word, LOWORD) is one of the Cheats items';
// nothing for any other.
constexpr std::optional<CheatsItem> CheatOfCommand(std::uintptr_t wParam)
{
    if ((wParam >> 16 & 0xFFFF) != 0) return std::nullopt;
    for (const MenuEntry& entry : CheatsMenu)
        if (!entry.separator && (wParam & 0xFFFF) == CommandOf(entry.item)) return entry.item;
    return std::nullopt;
}

}  // namespace rallo::win32
