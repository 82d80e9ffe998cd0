// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "window/win32/CheatCommands.h"

namespace rallo::win32 {
namespace {

// Only the four items' ids are Cheats items: not the ids past them, which a
// cast would wrap onto an item or send to no case of the core's, and not a
// control's notification.
TEST(CheatCommands, OnlyTheItemsIdsAreItems)
{
    struct Case {
        std::uintptr_t wParam;
        std::optional<CheatsItem> item;
    };
    const Case cases[] = {
        {100, CheatsItem::MakePaddleBigger},
        {101, CheatsItem::StopComputerPaddle},
        {102, CheatsItem::GetRidOfComputer},
        {103, CheatsItem::SlowBallDown},
        {0, std::nullopt},
        {99, std::nullopt},
        {104, std::nullopt},
        {355, std::nullopt},
        {356, std::nullopt},
        {0xFFFF, std::nullopt},
        {std::uintptr_t{1} << 16 | 100, std::nullopt},  // a notification from control 100
    };
    for (const auto& c : cases) EXPECT_EQ(CheatOfCommand(c.wParam), c.item) << c.wParam;
}

}  // namespace
}  // namespace rallo::win32
