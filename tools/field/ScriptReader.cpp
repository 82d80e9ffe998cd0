// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tools/field/ScriptReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/HeadingNames.h"
#include "text/ShownText.h"
#include "tools/field/ShortestDecimal.h"

namespace rallo::script {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A finite decimal number, rounded to single precision as strtof rounds it.
float ReadNumber(std::string_view word)
{
    const std::string text(word);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    const bool hexadecimal = word.find_first_of("xX") != std::string_view::npos;
    if (text.empty() || end != text.c_str() + text.size() || hexadecimal)
        throw ScriptError(QuotedText(word) + " is not a decimal number");
    // strtof reads a decimal past the largest float as infinity.
    const bool decimal = word.find_first_of("0123456789") != std::string_view::npos;
    if (std::isinf(value) && decimal) {
        const std::string largest = ShortestDecimal(std::numeric_limits<float>::max());
        throw ScriptError(QuotedText(word) + " is beyond single precision (from -" + largest + " to " + largest + ")");
    }
    if (!std::isfinite(value)) throw ScriptError(QuotedText(word) + " is not a finite number");
    return value;
}

// An optional sign and at least one digit.
bool IsWholeNumber(std::string_view word)
{
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// The value of a whole number, or nothing where it does not fit in long long.
std::optional<long long> WholeValue(std::string_view word)
{
    if (word.front() == '+') word.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::uint64_t ReadCount(std::string_view word)
{
    if (!IsWholeNumber(word)) throw ScriptError("count " + QuotedText(word) + " is not a whole number");
    const auto value = WholeValue(word);
    if (word.front() == '-' && (!value || *value < 0)) throw ScriptError("count " + QuotedText(word) + " is negative");
    if (!value) throw ScriptError("count " + QuotedText(word) + " is too large");
    return static_cast<std::uint64_t>(*value);
}

std::int16_t ReadScore(std::string_view word)
{
    if (!IsWholeNumber(word)) throw ScriptError("Score " + QuotedText(word) + " is not a whole number");
    const auto value = WholeValue(word);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        throw ScriptError("Score " + QuotedText(word) + " is outside -32768...32767");
    return static_cast<std::int16_t>(*value);
}

std::string_view ReadQuoted(std::string_view word, std::string_view name)
{
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
        throw ScriptError(std::string(name) + " takes a double-quoted text, not " + QuotedText(word));
    return word.substr(1, word.size() - 2);
}

struct SettingName {
    std::string_view name;
    Setting setting;
};

constexpr SettingName settingNames[] = {
    {"ScaleWidth", Setting::ScaleWidth},
    {"ScaleHeight", Setting::ScaleHeight},
    {"Shape1.Left", Setting::Shape1Left},
    {"Shape1.Top", Setting::Shape1Top},
    {"Shape2.Top", Setting::Shape2Top},
    {"Shape2.Height", Setting::Shape2Height},
    {"Shape3.Top", Setting::Shape3Top},
    {"Shape3.Height", Setting::Shape3Height},
    {"Direction", Setting::Direction},
    {"PaddleDirection", Setting::PaddleDirection},
    {"Score", Setting::Score},
};

Set ReadSet(std::string_view name, std::string_view word)
{
    for (const auto& entry : settingNames) {
        if (entry.name != name) continue;
        switch (entry.setting) {
        case Setting::Direction: {
            const auto heading = BallHeadingNamed(ReadQuoted(word, name));
            if (!heading) throw ScriptError("unknown Direction " + ShownText(word));
            return {entry.setting, *heading};
        }
        case Setting::PaddleDirection: {
            const auto heading = PaddleHeadingNamed(ReadQuoted(word, name));
            if (!heading) throw ScriptError("unknown PaddleDirection " + ShownText(word));
            return {entry.setting, *heading};
        }
        case Setting::Score: return {entry.setting, ReadScore(word)};
        default: return {entry.setting, ReadNumber(word)};
        }
    }
    throw ScriptError("unknown name " + QuotedText(name));
}

void ExpectArguments(const std::vector<std::string_view>& words, std::size_t least, std::size_t most)
{
    const std::size_t given = words.size() - 1;
    if (given < least)
        throw ScriptError(QuotedText(words[0]) + " is missing " + (least - given == 1 ? "an argument" : "arguments"));
    if (given > most) throw ScriptError(QuotedText(words[0]) + " has too many arguments");
}

}  // namespace

std::optional<Command> ReadLine(std::string_view line)
{
    const auto words = SplitWords(line);
    if (words.empty() || words.front().front() == '#') return std::nullopt;
    const std::string_view verb = words.front();

    if (verb == "set") {
        ExpectArguments(words, 2, 2);
        return ReadSet(words[1], words[2]);
    }
    if (verb == "ball" || verb == "paddle") {
        ExpectArguments(words, 0, 1);
        const auto procedure = verb == "ball" ? Steps::Procedure::MoveBall : Steps::Procedure::MoveComputerPaddle;
        return Steps{procedure, words.size() == 2 ? ReadCount(words[1]) : 1};
    }
    if (verb == "rally") {
        ExpectArguments(words, 5, 5);
        Rally rally{};
        for (std::size_t i = 0; i < rally.draws.size(); ++i) {
            const float r = ReadNumber(words[i + 1]);
            if (!(r >= 0.0f && r < 1.0f))
                throw ScriptError("fraction " + QuotedText(words[i + 1]) + " is outside [0, 1)");
            rally.draws[i] = r;
        }
        return rally;
    }
    if (verb == "print") {
        ExpectArguments(words, 0, 0);
        return Print{};
    }
    throw ScriptError("unknown command " + QuotedText(verb));
}

}  // namespace rallo::script
