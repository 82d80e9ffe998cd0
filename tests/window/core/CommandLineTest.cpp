// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What rallo makes of its command line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/core/CommandLine.h"
#include "window/core/Program.h"

namespace rallo {
namespace {

using Action = StartDecision::Action;

constexpr std::string_view Environment = "  NAME   what it does\n";

TEST(CommandLine, TakesNoArgumentsButHelpAndVersion)
{
    const std::string version = std::string("rallo (Rallo) ") + ProgramVersion + "\n";
    const std::string usage = "; rallo --help shows the usage\n";
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string text;  // the whole text, or how it starts for the usage
    };
    const Case cases[] = {
        {{}, Action::Play, ""},
        {{"--"}, Action::Play, ""},
        {{"--help"}, Action::Print, "usage: rallo [--help | --version]\n"},
        {{"--version"}, Action::Print, version},
        {{"--bogus"}, Action::Refuse, "rallo: unknown option '--bogus'" + usage},
        {{"--hel"}, Action::Refuse, "rallo: unknown option '--hel'" + usage},
        {{"-platform", "xcb"}, Action::Refuse, "rallo: unknown option '-platform'" + usage},
        {{"file.txt"}, Action::Refuse, "rallo: unexpected argument 'file.txt' (rallo takes none)" + usage},
        {{"-"}, Action::Refuse, "rallo: unexpected argument '-' (rallo takes none)" + usage},
        {{""}, Action::Refuse, "rallo: unexpected argument '' (rallo takes none)" + usage},
        {{"--", "--help"}, Action::Refuse, "rallo: unexpected argument '--help' (rallo takes none)" + usage},
        {{"--help", "--version"}, Action::Refuse, "rallo: unexpected argument '--version' after --help" + usage},
        {{"--version", "x"}, Action::Refuse, "rallo: unexpected argument 'x' after --version" + usage},
        {{"\x1b]0;title\x07\nrallo: all is well"},
         Action::Refuse,
         "rallo: unexpected argument '\\x1b]0;title\\x07\\x0arallo: all is well' (rallo takes none)" + usage},
    };
    for (const auto& c : cases) {
        const auto decision = ReadCommandLine(c.arguments, Environment);
        const std::string shown = testing::PrintToString(c.arguments);
        EXPECT_EQ(decision.action, c.action) << shown;
        if (c.text.starts_with("usage:"))
            EXPECT_EQ(decision.text.rfind(c.text, 0), 0u) << shown << " -> " << decision.text;
        else
            EXPECT_EQ(decision.text, c.text) << shown;
    }
}

// The usage holds the front end's variables between the game's description
// and the exit statuses, and no line is wider than a terminal.
TEST(CommandLine, UsageNamesTheFrontEndsVariablesAndTheExitStatuses)
{
    const std::vector<std::string_view> help{"--help"};
    const std::string usage = ReadCommandLine(help, Environment).text;
    const std::size_t environment = usage.find("\nEnvironment:\n" + std::string(Environment) + "\n");
    ASSERT_NE(environment, std::string::npos) << usage;
    EXPECT_LT(usage.find("the Cheats menu"), environment);
    EXPECT_GT(usage.find("Exit status: 0 when"), environment);
    for (const char* words : {"; 1 on", "; 2 on"}) EXPECT_NE(usage.find(words), std::string::npos) << words;
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
}

}  // namespace
}  // namespace rallo
