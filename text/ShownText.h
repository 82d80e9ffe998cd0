// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Text from a script, the command line or the environment, made safe to show
// in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rallo {

// The bytes as they can be shown on a terminal: valid UTF-8 stays as it is,
// but control characters (C0, DEL, C1), invisible format characters (the
// soft hyphen, zero-width spaces and joiners, bidirectional controls, the
// byte-order mark), the line and paragraph separators, a backslash and every
// byte that is not UTF-8 are written as \xHH escapes, and text that would
// show longer than `limit` bytes is cut, ending in "...".
std::string ShownText(std::string_view bytes, std::size_t limit = 60);

// ShownText between single quotes, as a message names a word, a path or a
// setting.
std::string QuotedText(std::string_view bytes, std::size_t limit = 60);

}  // namespace rallo
