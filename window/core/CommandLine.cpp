// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/core/CommandLine.h"

#include "text/ShownText.h"
#include "window/core/ErrorLine.h"
#include "window/core/Program.h"

namespace rallo {
namespace {

std::string Usage(std::string_view environment)
{
    return std::string("usage: ") + ProgramCommand + " [--help | --version]\n" + ProgramName +
           ", a paddle-and-ball game against the computer. Move the mouse to steer\n"
           "your paddle at the left, press the right mouse button for the Cheats menu,\n"
           "and press any key to end the game.\n"
           "\n"
           "Environment:\n" +
           std::string(environment) +
           "\n"
           "Exit status: 0 when a key or the window's close box ended the game; 1 on a\n"
           "run-time error of the game, or when no window could be opened or its\n"
           "display was lost; 2 on a bad command line, a bad value of a variable above,\n"
           "or when this text could not be written.\n";
}

StartDecision RefusedStart(std::string_view why)
{
    return {StartDecision::Action::Refuse,
            ErrorLine(std::string(why) + "; " + ProgramCommand + " --help shows the usage")};
}

}  // namespace

StartDecision ReadCommandLine(std::span<const std::string_view> arguments, std::string_view environment)
{
    if (arguments.empty()) return {StartDecision::Action::Play, ""};
    const std::string_view first = arguments.front();
    const auto rest = arguments.subspan(1);
    if (first == "--") {
        if (rest.empty()) return {StartDecision::Action::Play, ""};
        return RefusedStart("unexpected argument " + QuotedText(rest.front()) + " (" + ProgramCommand + " takes none)");
    }
    if (first == "--help" || first == "--version") {
        if (!rest.empty())
            return RefusedStart("unexpected argument " + QuotedText(rest.front()) + " after " + std::string(first));
        if (first == "--help") return {StartDecision::Action::Print, Usage(environment)};
        return {StartDecision::Action::Print,
                std::string(ProgramCommand) + " (" + ProgramName + ") " + ProgramVersion + "\n"};
    }
    if (first.size() > 1 && first.front() == '-') return RefusedStart("unknown option " + QuotedText(first));
    return RefusedStart("unexpected argument " + QuotedText(first) + " (" + ProgramCommand + " takes none)");
}

std::string SystemFailureLine(std::string_view what, std::string_view reason)
{
    return ErrorLine("cannot " + std::string(what) + ": " + std::string(reason));
}

}  // namespace rallo
