// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Cheats menu of a front end that draws its own, for a platform with no
// native pop-up menus: whether it is open, which entry of
// window/core/CheatsMenu.h is highlighted, and what each of the platform's
// events does to it, open or closed. The front end hands it every key, the
// pointer's presses, releases and moves with where they are, and the loss of
// the focus, and does what the outcome says: shows the new highlight, closes
// the menu and hands a choice to WindowCore::MenuChosen, or gives the event to
// the window's core as it would with no menu. It works as a native menu does:
// while it is open the window gets no key, no press and no move.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "window/core/CheatsMenu.h"
#include "window/core/MouseButton.h"

namespace rallo {

enum class MenuKey : std::uint8_t { Up, Down, Return, Escape, Other };

// Where a pointer event is, as the front end lays out its menu and its
// window: on the menu (on one of its entries, or between them) or off it,
// and over the window's client area or not. A menu that is not shown is
// nowhere.
struct MenuPlace {
    bool onMenu = false;
    std::optional<std::size_t> entry;  // on the menu, the index into CheatsMenu under it
    bool overWindow = false;
};

enum class MenuChange : std::uint8_t { None, Highlight, Close };

// What an event did: nothing to the menu, a new highlight to show, or the
// menu closed, with a choice or none; and whether the window gets the event,
// as it would with no menu.
struct MenuOutcome {
    MenuChange change = MenuChange::None;
    std::optional<CheatsItem> chosen;  // only with Close
    bool toWindow = false;
    bool operator==(const MenuOutcome&) const = default;
};

class MenuCursor {
public:
    // A tap of a second finger on a touch screen, while the first steers, is
    // the secondary click at that finger, as a touchpad's two-finger tap is:
    // a press of this button there.
    static constexpr int TapButton = RightButton;

    bool IsOpen() const { return open; }

    // The highlighted entry, an index into CheatsMenu and never a separator.
    std::optional<std::size_t> Highlighted() const { return highlighted; }

    // The front end shows the menu (WindowCore's ShowCheatsMenu): it opens
    // with nothing highlighted.
    void Open()
    {
        open = true;
        highlighted.reset();
    }

    // A button pressed (or a finger put down). Open, a press on the menu
    // highlights the entry under it; one off the menu closes it without a
    // choice and is spent on that, even over the window. Closed, a press over
    // the window is the window's.
    MenuOutcome Press(const MenuPlace& place)
    {
        if (!open) return {MenuChange::None, std::nullopt, place.overWindow};
        if (!place.onMenu) return Close(std::nullopt);
        return Point(place.entry);
    }

    // A button released (or a finger lifted), also that of the right press
    // that opened the menu: on the highlighted entry, it chooses that entry's
    // item; anywhere else it does nothing. The window has no use for it.
    MenuOutcome Release(const MenuPlace& place)
    {
        if (open && place.onMenu && place.entry && place.entry == highlighted)
            return Close(CheatsMenu[*highlighted].item);
        return {};
    }

    // The pointer moved. Open, it highlights the entry under it, or nothing
    // off the menu or between entries, and the window does not see it.
    // Closed, a move over the window is the window's.
    MenuOutcome Move(const MenuPlace& place)
    {
        if (!open) return {MenuChange::None, std::nullopt, place.overWindow};
        return Point(place.onMenu ? place.entry : std::nullopt);
    }

    // Open, Down and Up highlight the next and the previous item, round the
    // ends and over the separators; with nothing highlighted, the first and
    // the last. Return chooses the highlighted item, or closes the menu
    // without a choice when nothing is highlighted; Escape closes it. Any
    // other key does nothing: the menu takes it, so that no key ends the game
    // while it is open. Closed, every key is the window's.
    MenuOutcome Key(MenuKey key)
    {
        if (!open) return {MenuChange::None, std::nullopt, true};
        switch (key) {
        case MenuKey::Down: Step(1); return {MenuChange::Highlight, std::nullopt, false};
        case MenuKey::Up: Step(CheatsMenu.size() - 1); return {MenuChange::Highlight, std::nullopt, false};
        case MenuKey::Return: return Close(highlighted ? std::optional(CheatsMenu[*highlighted].item) : std::nullopt);
        case MenuKey::Escape: return Close(std::nullopt);
        case MenuKey::Other: break;
        }
        return {};
    }

    // The window lost the focus: an open menu closes without a choice, and
    // the window is told all the same.
    MenuOutcome FocusLost()
    {
        if (!open) return {MenuChange::None, std::nullopt, true};
        MenuOutcome outcome = Close(std::nullopt);
        outcome.toWindow = true;
        return outcome;
    }

private:
    static_assert(std::any_of(CheatsMenu.begin(), CheatsMenu.end(),
                              [](const MenuEntry& entry) { return !entry.separator; }));

    MenuOutcome Close(std::optional<CheatsItem> chosen)
    {
        open = false;
        highlighted.reset();
        return {MenuChange::Close, chosen, false};
    }

    // Highlights entry `index`, or nothing where it is a separator or none;
    // a new highlight only where it changed.
    MenuOutcome Point(std::optional<std::size_t> index)
    {
        const std::optional<std::size_t> now =
            index && *index < CheatsMenu.size() && !CheatsMenu[*index].separator ? index : std::nullopt;
        if (now == highlighted) return {};
        highlighted = now;
        return {MenuChange::Highlight, std::nullopt, false};
    }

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

    bool open = false;
    std::optional<std::size_t> highlighted;
};

}  // namespace rallo
