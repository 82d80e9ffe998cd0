// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "text/ShownText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace rallo {
namespace {

// The length of the UTF-8 sequence that starts the text, or 0 where it is
// not one: a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a code point past U+10FFFF.
std::size_t SequenceLength(std::string_view text, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Characters that would act on a terminal, or that show as nothing and so
// make a word look like another: the controls (Cc) and the format
// characters (Cf, the bidirectional controls among them) of Unicode 15, and
// the line and paragraph separators (Zl, Zp).
bool IsControlOrFormat(char32_t code)
{
    struct Range {
        char32_t first, last;
    };
    static constexpr Range hidden[] = {
        {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
        {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
        {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    return std::any_of(std::begin(hidden), std::end(hidden),
                       [&](const Range& range) { return code >= range.first && code <= range.last; });
}

std::string Escaped(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        escaped += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
    }
    return escaped;
}

}  // namespace

std::string ShownText(std::string_view bytes, std::size_t limit)
{
    static constexpr std::string_view cut = "...";
    std::string shown;
    std::size_t kept = 0;
    while (!bytes.empty()) {
        char32_t code = 0;
        std::size_t length = SequenceLength(bytes, code);
        std::string piece;
        if (length == 0) {
            length = 1;
            piece = Escaped(bytes.substr(0, 1));
        } else if (IsControlOrFormat(code) || code == '\\') {
            piece = Escaped(bytes.substr(0, length));
        } else {
            piece = bytes.substr(0, length);
        }
        bytes.remove_prefix(length);
        // Text that does not fit is cut after the last whole piece that
        // leaves room for the mark of the cut.
        if (shown.size() + piece.size() > limit) return shown.substr(0, kept) + std::string(cut);
        shown += piece;
        if (shown.size() + cut.size() <= limit) kept = shown.size();
    }
    return shown;
}

std::string QuotedText(std::string_view bytes, std::size_t limit)
{
    // Appended rather than "'" + ... + "'", which GCC 12 at -O2 and -O3
    // wrongly warns may overlap.
    std::string quoted(1, '\'');
    quoted.append(ShownText(bytes, limit)).push_back('\'');
    return quoted;
}

}  // namespace rallo
