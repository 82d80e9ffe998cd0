// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Cheats menu worked by keys, for a platform with no native menus (the
// browser page): which entry of window/core/CheatsMenu.h is highlighted and
// what each key does. While its menu is open a front end gives every key to
// the cursor and none to WindowCore::KeyPressed, so that no key ends the
// game there; a choice goes to WindowCore::MenuChosen.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "window/core/CheatsMenu.h"

namespace rallo {

enum class MenuKey : std::uint8_t { Up, Down, Return, Escape, Other };

// What a key did: the menu stays open, or it closes, with a choice or none.
struct MenuOutcome {
    bool closed;
    std::optional<CheatsItem> chosen;
    bool operator==(const MenuOutcome&) const = default;
};

class MenuCursor {
public:
    // The menu opens with nothing highlighted.
    void Open() { highlighted.reset(); }

    // The highlighted entry, an index into CheatsMenu and never a separator.
    std::optional<std::size_t> Highlighted() const { return highlighted; }

    // The pointer is over entry `index` of CheatsMenu, or over none: it
    // highlights that entry, or nothing where it is a separator or none.
    void Point(std::optional<std::size_t> index)
    {
        highlighted = index && *index < CheatsMenu.size() && !CheatsMenu[*index].separator ? index : std::nullopt;
    }

    // Down and Up highlight the next and the previous item, round the ends
    // and over the separators; with nothing highlighted, the first and the
    // last. Return chooses the highlighted item, or closes the menu without a
    // choice when nothing is highlighted; Escape closes it. Any other key
    // does nothing: the menu takes it.
    MenuOutcome Press(MenuKey key)
    {
        switch (key) {
        case MenuKey::Down: Step(1); break;
        case MenuKey::Up: Step(CheatsMenu.size() - 1); break;
        case MenuKey::Return:
            if (highlighted) return {true, CheatsMenu[*highlighted].item};
            return {true, std::nullopt};
        case MenuKey::Escape: return {true, std::nullopt};
        case MenuKey::Other: break;
        }
        return {false, std::nullopt};
    }

private:
    static_assert(std::any_of(CheatsMenu.begin(), CheatsMenu.end(),
                              [](const MenuEntry& entry) { return !entry.separator; }));

    // Moves `stride` entries on, modulo the menu's size (1 is down, one less
    // than the size up), to the first that is not a separator.
    void Step(std::size_t stride)
    {
        constexpr std::size_t size = CheatsMenu.size();
        std::size_t index = highlighted ? *highlighted : stride == 1 ? size - 1 : 0;
        do index = (index + stride) % size;
        while (CheatsMenu[index].separator);
        highlighted = index;
    }

    std::optional<std::size_t> highlighted;
};

}  // namespace rallo
