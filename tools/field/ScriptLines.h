// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The lines of a field script, read one at a time.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace rallo::script {

// The longest line a script may hold, in bytes without its newline. A longer
// one stops the run, so that reading never takes more memory than this,
// whatever the input (one endless line of /dev/zero).
inline constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

class ScriptLines {
public:
    explicit ScriptLines(std::istream& script);

    // The next line, without its newline and, on the first line, without a
    // UTF-8 byte-order mark; nothing at the end of the script, where it
    // cannot be read (Failed) or at a line longer than MaxLineBytes
    // (TooLong). The text stays valid until the next call.
    std::optional<std::string_view> Next();
    // The number of the line read last, from 1.
    long Number() const { return number; }
    bool Failed() const { return script.bad(); }
    bool TooLong() const { return tooLong; }

private:
    std::istream& script;
    // A line is read into the chunk, and one longer than the chunk is put
    // together in longLine.
    std::array<char, 4096> chunk;
    std::string longLine;
    long number = 0;
    bool tooLong = false;
};

}  // namespace rallo::script
