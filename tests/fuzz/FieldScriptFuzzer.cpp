// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// libFuzzer target: arbitrary bytes as a field script, through the reader and
// the runner of rallo-field. Step counts are capped so that a large count is
// not a hang; everything else runs as the driver runs it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "game/RunTimeError.h"
#include "tools/field/ScriptLines.h"
#include "tools/field/ScriptReader.h"
#include "tools/field/ScriptRunner.h"

namespace {

constexpr std::uint64_t StepCap = 10'000;

// Whether every step count in the script stays below the cap.
bool CountsAreSmall(std::string_view script)
{
    std::istringstream in{std::string(script)};
    rallo::script::ScriptLines lines(in);
    std::uint64_t total = 0;
    while (const auto line = lines.Next()) {
        try {
            const auto command = rallo::script::ReadLine(*line);
            if (const auto* steps = command ? std::get_if<rallo::script::Steps>(&*command) : nullptr)
                if ((total += steps->count) > StepCap) return false;
        } catch (const rallo::script::ScriptError&) {
            return true;  // the run stops at this line
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (!CountsAreSmall(script)) return -1;  // not worth keeping in the corpus
    std::istringstream in{std::string(script)};
    std::ostringstream out, err;
    const int status = rallo::script::RunScript(in, out, err);
    // Every failed run says why, on one line that names it.
    if (status != 0 && err.str().rfind("rallo-field: line ", 0) != 0) __builtin_trap();
    if (status == 0 && !err.str().empty()) __builtin_trap();
    return 0;
}
