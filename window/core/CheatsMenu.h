// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Cheats pop-up menu, top to bottom, as every front end builds it, and its
// title where the platform shows one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rallo {

enum class CheatsItem : std::uint8_t { MakePaddleBigger, StopComputerPaddle, GetRidOfComputer, SlowBallDown };

struct MenuEntry {
    bool separator;
    CheatsItem item;  // meaningless for a separator
    std::string_view text;
};

inline constexpr std::string_view CheatsMenuTitle = "Cheats";

inline constexpr std::array<MenuEntry, 6> CheatsMenu = {{
    {false, CheatsItem::MakePaddleBigger, "Make Paddle Bigger"},
    {true, {}, "-"},  // space1
    {false, CheatsItem::StopComputerPaddle, "Stop Computer Paddle"},
    {false, CheatsItem::GetRidOfComputer, "Get Rid of Computer"},
    {true, {}, "-"},  // space2
    {false, CheatsItem::SlowBallDown, "Slow Ball Down"},
}};

}  // namespace rallo
