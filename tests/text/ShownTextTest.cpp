// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What a message shows of text it was given: the terminal acts on none of it,
// no word looks like another, and long text is cut.
#include <gtest/gtest.h>

#include <string>

#include "text/ShownText.h"

namespace {

using rallo::ShownText;

TEST(ShownText, EscapesWhatATerminalWouldActOnOrNotShow)
{
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"print", "print"},
        {"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8e\xb1", "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8e\xb1"},
        {"a\x1b[2J\nb", "a\\x1b[2J\\x0ab"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"\xc2\x85\xc2\x9b", "\\xc2\\x85\\xc2\\x9b"},  // C1: NEL, CSI
        {"a\\x41", "a\\x5cx41"},                       // a backslash cannot forge an escape
        // Bytes that are not UTF-8: a stray continuation, a cut sequence, an
        // overlong form, a surrogate, past U+10FFFF.
        {"\x80", "\\x80"},
        {"\xe2\x80", "\\xe2\\x80"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        // Format characters inside a word: a soft hyphen, a zero-width space
        // and joiner, a word joiner, a byte-order mark, a right-to-left
        // override, a line separator, a tag.
        {"pri\xc2\xadnt", "pri\\xc2\\xadnt"},
        {"pri\xe2\x80\x8bnt", "pri\\xe2\\x80\\x8bnt"},
        {"pri\xe2\x80\x8dnt", "pri\\xe2\\x80\\x8dnt"},
        {"pri\xe2\x81\xa0nt", "pri\\xe2\\x81\\xa0nt"},
        {"\xef\xbb\xbfset", "\\xef\\xbb\\xbfset"},
        {"left\xe2\x80\xaeright", "left\\xe2\\x80\\xaeright"},
        {"a\xe2\x80\xa8z", "a\\xe2\\x80\\xa8z"},
        {"a\xf3\xa0\x81\x81z", "a\\xf3\\xa0\\x81\\x81z"},
        // Their visible neighbours stay: a not sign, a hair space, a
        // replacement character.
        {"\xc2\xac \xe2\x80\x8a \xef\xbf\xbd", "\xc2\xac \xe2\x80\x8a \xef\xbf\xbd"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes), c.shown) << testing::PrintToString(c.bytes);
}

TEST(ShownText, CutsLongTextWithinTheLimitAndNeverInsideAnEscape)
{
    struct Case {
        std::string bytes;
        std::size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {std::string(10, 'x'), 10, std::string(10, 'x')},  // fits exactly
        {std::string(11, 'x'), 10, "xxxxxxx..."},          // cut, the mark within the limit
        {"xxxxx\x1b"
         "abc",
         10, "xxxxx..."},                                    // an escape is kept whole or left out
        {"xxxx\xc3\xa9\xc3\xa9zzz", 10, "xxxx\xc3\xa9..."},  // so is a character
        // (append, where + would have GCC 12 and 14 with link-time
        // optimisation warn of an overflow that cannot happen)
        {std::string(100000, 'x'), 60, std::string(57, 'x').append("...")},
    };
    for (const auto& c : cases) {
        const std::string shown = ShownText(c.bytes, c.limit);
        EXPECT_EQ(shown, c.shown) << testing::PrintToString(c.bytes);
        EXPECT_LE(shown.size(), c.limit);
    }
}

}  // namespace
