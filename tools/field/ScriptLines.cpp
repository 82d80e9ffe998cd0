// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tools/field/ScriptLines.h"

namespace rallo::script {
namespace {

constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";

}  // namespace

ScriptLines::ScriptLines(std::istream& script) : script(script) {}

std::optional<std::string_view> ScriptLines::Next()
{
    longLine.clear();
    std::string_view line;
    for (;;) {
        // getline stores at most a chunk less one byte (for a NUL), and
        // fails where that filled it with no newline after it, and where it
        // found nothing more to read.
        script.getline(chunk.data(), chunk.size());
        const auto count = static_cast<std::size_t>(script.gcount());
        if (script.bad()) return std::nullopt;
        const bool goesOn = script.fail() && !script.eof();
        if (script.fail() && !goesOn && longLine.empty()) return std::nullopt;
        // The newline is counted unless the line goes on or the script ended.
        const std::size_t length = goesOn || script.eof() ? count : count - 1;
        if (goesOn || !longLine.empty()) {
            longLine.append(chunk.data(), length);
            if (longLine.size() > MaxLineBytes) {
                tooLong = true;
                ++number;
                return std::nullopt;
            }
        }
        if (!goesOn) {
            line = longLine.empty() ? std::string_view(chunk.data(), length) : std::string_view(longLine);
            break;
        }
        script.clear();
    }
    ++number;
    if (number == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    return line;
}

}  // namespace rallo::script
