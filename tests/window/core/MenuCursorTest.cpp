// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "window/core/MenuCursor.h"

namespace rallo {
namespace {

// The Cheats menu's entries: 0 "Make Paddle Bigger", 1 a separator, 2 "Stop
// Computer Paddle", 3 "Get Rid of Computer", 4 a separator, 5 "Slow Ball Down".
struct CursorCase {
    const char* name;
    // What happens, in order: d Down, u Up, r Return, e Escape, x another key,
    // o the menu opens again, a digit the pointer over that entry, - over none.
    std::string steps;
    std::optional<std::size_t> highlighted;  // after the steps
    MenuOutcome last;                        // of the last key
    friend void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }
};

class MenuCursorTest : public testing::TestWithParam<CursorCase> {};

TEST_P(MenuCursorTest, HighlightsAndChooses)
{
    MenuCursor cursor;
    cursor.Open();
    MenuOutcome last{false, std::nullopt};
    for (const char step : GetParam().steps) {
        switch (step) {
        case 'd': last = cursor.Press(MenuKey::Down); break;
        case 'u': last = cursor.Press(MenuKey::Up); break;
        case 'r': last = cursor.Press(MenuKey::Return); break;
        case 'e': last = cursor.Press(MenuKey::Escape); break;
        case 'x': last = cursor.Press(MenuKey::Other); break;
        case 'o': cursor.Open(); break;
        case '-': cursor.Point(std::nullopt); break;
        default: cursor.Point(static_cast<std::size_t>(step - '0'));
        }
    }
    EXPECT_EQ(cursor.Highlighted(), GetParam().highlighted);
    EXPECT_EQ(last, GetParam().last);
}

constexpr MenuOutcome Open{false, std::nullopt};
constexpr MenuOutcome Closed{true, std::nullopt};
constexpr MenuOutcome Chose(CheatsItem item) { return {true, item}; }

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuCursorTest,
    testing::Values(CursorCase{"OpensWithNothingHighlighted", "", std::nullopt, Open},
                    CursorCase{"DownFromNothingIsTheFirstItem", "d", 0, Open},
                    CursorCase{"UpFromNothingIsTheLastItem", "u", 5, Open},
                    CursorCase{"DownPassesOverTheSeparators", "dd", 2, Open},
                    CursorCase{"DownToTheLastItem", "dddd", 5, Open}, CursorCase{"DownRoundTheEnd", "ddddd", 0, Open},
                    CursorCase{"UpPassesOverTheSeparators", "uu", 3, Open},
                    CursorCase{"UpRoundTheEnd", "uuuuu", 5, Open},
                    CursorCase{"ReturnChoosesTheHighlightedItem", "dddr", 3, Chose(CheatsItem::GetRidOfComputer)},
                    CursorCase{"ReturnWithNothingHighlightedCloses", "r", std::nullopt, Closed},
                    CursorCase{"EscapeClosesWithoutAChoice", "de", 0, Closed},
                    CursorCase{"AnyOtherKeyIsTakenAndDoesNothing", "dx", 0, Open},
                    CursorCase{"ThePointerHighlightsAnItem", "2r", 2, Chose(CheatsItem::StopComputerPaddle)},
                    CursorCase{"KeysGoOnFromWhereThePointerIs", "3d", 5, Open},
                    CursorCase{"ASeparatorHighlightsNothing", "31", std::nullopt, Open},
                    CursorCase{"NoEntryHighlightsNothing", "39", std::nullopt, Open},
                    CursorCase{"ThePointerLeaving", "5-r", std::nullopt, Closed},
                    CursorCase{"ReopenedNothingIsHighlighted", "dddeo", std::nullopt, Closed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rallo
