// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "window/core/MenuCursor.h"

namespace rallo {
namespace {

// The Cheats menu's entries: 0 "Make Paddle Bigger", 1 a separator, 2 "Stop
// Computer Paddle", 3 "Get Rid of Computer", 4 a separator, 5 "Slow Ball Down".
struct CursorCase {
    const char* name;
    // What happens, in order: open (the core asks for the menu); the keys
    // down, up, return, escape and key (any other); blur (the focus lost);
    // press:P, release:P and move:P, at the place P: a digit, on that entry
    // of the menu (over the window, as the menu lies); menu, on the menu
    // between entries; window, off the menu over the window; page, off both.
    std::string steps;
    bool open;                               // after the steps
    std::optional<std::size_t> highlighted;  // after the steps
    MenuOutcome last;                        // of the last event
    friend void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }
};

MenuPlace PlaceOf(const std::string& name)
{
    if (name == "menu") return {true, std::nullopt, true};
    if (name == "window") return {false, std::nullopt, true};
    if (name == "page") return {};
    return {true, std::stoul(name), true};
}

class MenuCursorTest : public testing::TestWithParam<CursorCase> {};

TEST_P(MenuCursorTest, DecidesWhatEachEventDoes)
{
    MenuCursor cursor;
    MenuOutcome last;
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;) {
        const std::size_t colon = step.find(':');
        const std::string event = step.substr(0, colon);
        const MenuPlace place = colon == std::string::npos ? MenuPlace{} : PlaceOf(step.substr(colon + 1));
        if (event == "open")
            cursor.Open();
        else if (event == "down")
            last = cursor.Key(MenuKey::Down);
        else if (event == "up")
            last = cursor.Key(MenuKey::Up);
        else if (event == "return")
            last = cursor.Key(MenuKey::Return);
        else if (event == "escape")
            last = cursor.Key(MenuKey::Escape);
        else if (event == "key")
            last = cursor.Key(MenuKey::Other);
        else if (event == "blur")
            last = cursor.FocusLost();
        else if (event == "press")
            last = cursor.Press(place);
        else if (event == "release")
            last = cursor.Release(place);
        else if (event == "move")
            last = cursor.Move(place);
        else
            FAIL() << "no step " << step;
    }
    EXPECT_EQ(cursor.IsOpen(), GetParam().open);
    EXPECT_EQ(cursor.Highlighted(), GetParam().highlighted);
    EXPECT_EQ(last, GetParam().last);
}

constexpr MenuOutcome Nothing{};
constexpr MenuOutcome Highlight{MenuChange::Highlight, std::nullopt, false};
constexpr MenuOutcome Close{MenuChange::Close, std::nullopt, false};
constexpr MenuOutcome Window{MenuChange::None, std::nullopt, true};
constexpr MenuOutcome CloseAndWindow{MenuChange::Close, std::nullopt, true};
constexpr MenuOutcome Choose(CheatsItem item) { return {MenuChange::Close, item, false}; }
constexpr bool Open = true, Shut = false;
constexpr auto None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Events, MenuCursorTest,
    testing::Values(
        // Closed, the window gets what is over it, and every key.
        CursorCase{"ClosedAPressOverTheWindowIsTheWindows", "press:window", Shut, None, Window},
        CursorCase{"ClosedAPressOffTheWindowIsNobodys", "press:page", Shut, None, Nothing},
        CursorCase{"ClosedAMoveOverTheWindowIsTheWindows", "move:window", Shut, None, Window},
        CursorCase{"ClosedAReleaseIsNobodys", "release:window", Shut, None, Nothing},
        CursorCase{"ClosedEveryKeyIsTheWindows", "key", Shut, None, Window},
        CursorCase{"ClosedEscapeIsTheWindows", "escape", Shut, None, Window},
        CursorCase{"ClosedALostFocusIsTheWindows", "blur", Shut, None, Window},
        // A menu still shown after it closed, before the front end has heard.
        CursorCase{"ClosedAPressOnAMenuStillShownIsTheWindows", "open escape press:menu", Shut, None, Window},
        CursorCase{"AfterAChoiceKeysAreTheWindowsAgain", "open down return key", Shut, None, Window},
        // Keys, open.
        CursorCase{"OpensWithNothingHighlighted", "open", Open, None, Nothing},
        CursorCase{"DownFromNothingIsTheFirstItem", "open down", Open, 0, Highlight},
        CursorCase{"UpFromNothingIsTheLastItem", "open up", Open, 5, Highlight},
        CursorCase{"DownPassesOverTheSeparators", "open down down", Open, 2, Highlight},
        CursorCase{"DownToTheLastItem", "open down down down down", Open, 5, Highlight},
        CursorCase{"DownRoundTheEnd", "open down down down down down", Open, 0, Highlight},
        CursorCase{"UpPassesOverTheSeparators", "open up up", Open, 3, Highlight},
        CursorCase{"UpRoundTheEnd", "open up up up up up", Open, 5, Highlight},
        CursorCase{"ReturnChoosesTheHighlightedItem", "open down down down return", Shut, None,
                   Choose(CheatsItem::GetRidOfComputer)},
        CursorCase{"ReturnWithNothingHighlightedCloses", "open return", Shut, None, Close},
        CursorCase{"EscapeClosesWithoutAChoice", "open down escape", Shut, None, Close},
        CursorCase{"AnyOtherKeyIsTakenAndDoesNothing", "open down key", Open, 0, Nothing},
        CursorCase{"ReopenedNothingIsHighlighted", "open down down down escape open", Open, None, Close},
        // The pointer, open.
        CursorCase{"ThePointerHighlightsAnItem", "open move:2", Open, 2, Highlight},
        CursorCase{"TheSameEntryAgainIsNothingNew", "open move:2 move:2", Open, 2, Nothing},
        CursorCase{"KeysGoOnFromWhereThePointerIs", "open move:3 down", Open, 5, Highlight},
        CursorCase{"ASeparatorHighlightsNothing", "open move:3 move:1", Open, None, Highlight},
        CursorCase{"NoEntryHighlightsNothing", "open move:3 move:9", Open, None, Highlight},
        CursorCase{"BetweenEntriesHighlightsNothing", "open move:3 move:menu", Open, None, Highlight},
        CursorCase{"ThePointerLeavingTheMenu", "open move:5 move:window", Open, None, Highlight},
        CursorCase{"MovesOverTheWindowAreNotTheWindows", "open move:window", Open, None, Nothing},
        CursorCase{"TheOpeningPressReleasedInPlaceDoesNothing", "open release:menu", Open, None, Nothing},
        CursorCase{"TheOpeningPressReleasedOverTheWindowDoesNothing", "open release:window", Open, None, Nothing},
        CursorCase{"TheOpeningPressDraggedOntoAnItemChoosesIt", "open move:3 release:3", Shut, None,
                   Choose(CheatsItem::GetRidOfComputer)},
        CursorCase{"AReleaseOffTheHighlightDoesNothing", "open move:3 release:2", Open, 3, Nothing},
        CursorCase{"AReleaseOnASeparatorDoesNothing", "open move:1 release:1", Open, None, Nothing},
        CursorCase{"APressOnAnItemHighlightsIt", "open press:5", Open, 5, Highlight},
        CursorCase{"APressAndReleaseOnAnItemChooseIt", "open press:5 release:5", Shut, None,
                   Choose(CheatsItem::SlowBallDown)},
        CursorCase{"APressBetweenEntriesHighlightsNothing", "open down press:menu", Open, None, Highlight},
        CursorCase{"APressOffTheMenuClosesItAndIsSpent", "open down press:window", Shut, None, Close},
        CursorCase{"APressOffTheMenuAndTheWindowClosesIt", "open press:page", Shut, None, Close},
        CursorCase{"TheKeysOfAnOpenMenuAreNotTheWindows", "open escape open key", Open, None, Nothing},
        // The focus lost.
        CursorCase{"ALostFocusClosesTheMenuAndIsTheWindowsToo", "open down blur", Shut, None, CloseAndWindow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rallo
