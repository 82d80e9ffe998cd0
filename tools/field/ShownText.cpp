// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tools/field/ShownText.h"

#include <algorithm>
#include <cstdint>

namespace rallo::script {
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

// Characters that would act on a terminal or reorder the text around them.
bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F || code == 0x061C;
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
    while (!bytes.empty()) {
        char32_t code = 0;
        std::size_t length = SequenceLength(bytes, code);
        std::string piece;
        if (length == 0) {
            length = 1;
            piece = Escaped(bytes.substr(0, 1));
        } else if (IsControl(code) || code == '\\') {
            piece = Escaped(bytes.substr(0, length));
        } else {
            piece = bytes.substr(0, length);
        }
        bytes.remove_prefix(length);
        // Room is kept for the mark of a cut unless this is the last piece.
        const std::size_t room = bytes.empty() ? limit : limit - std::min(limit, cut.size());
        if (shown.size() + piece.size() > room) return shown + std::string(cut);
        shown += piece;
    }
    return shown;
}

}  // namespace rallo::script
