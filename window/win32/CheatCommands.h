// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Cheats pop-up's command ids: each item of window/core/CheatsMenu.h is
// FirstCheatCommand plus its value, and a WM_COMMAND is a Cheats item only
// where its id is one of those.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>

#include "window/core/CheatsMenu.h"

namespace rallo::win32 {

inline constexpr UINT FirstCheatCommand = 100;

constexpr UINT CommandOf(CheatsItem item) { return FirstCheatCommand + static_cast<UINT>(item); }

// The item a WM_COMMAND's wParam chooses: a menu's command (high word 0)
// whose id is one of the Cheats items'; nothing for any other.
constexpr std::optional<CheatsItem> CheatOfCommand(WPARAM wParam)
{
    if (HIWORD(wParam) != 0) return std::nullopt;
    for (const MenuEntry& entry : CheatsMenu)
        if (!entry.separator && LOWORD(wParam) == CommandOf(entry.item)) return entry.item;
    return std::nullopt;
}

}  // namespace rallo::win32
