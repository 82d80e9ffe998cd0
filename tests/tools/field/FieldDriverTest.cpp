// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs the built rallo-field as a user does: a script in, text and a status out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/CommandRun.h"

namespace {

namespace fs = std::filesystem;
using rallo::test::CommandRun;
using rallo::test::RunCommand;

class FieldDriver : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("rallo-field-test-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the driver on the script, from a file or from standard input.
    CommandRun RunDriver(const std::string& script, bool fromStdin = false, const std::string& extra = "")
    {
        const auto scriptPath = dir / "script.txt";
        std::ofstream(scriptPath) << script;
        const std::string input = fromStdin ? " < '" + scriptPath.string() + "'" : " '" + scriptPath.string() + "'";
        return RunCommand(std::string("'") + RALLO_FIELD_PATH + "'" + input + extra);
    }

    fs::path dir;
};

const std::string FreshState = R"(ScaleWidth 165.74944
ScaleHeight 135.50072
Shape1.Left 57.425003
Shape1.Top 55.59004
Shape2.Top 58.51583
Shape2.Height 26.514986
Shape3.Top 58.51583
Shape3.Height 26.514986
Direction ""
PaddleDirection ""
Score 0
Label1.Caption "Score: 0"
)";

// The fresh field after `set Score N`.
std::string FreshStateWithScore(int score)
{
    std::string state = FreshState;
    return state.replace(state.find("Score 0\n"), 8, "Score " + std::to_string(score) + "\n");
}

TEST_F(FieldDriver, PrintsTheFreshFieldFromAFileOrStandardInput)
{
    for (const bool fromStdin : {false, true}) {
        const auto run = RunDriver("print\n", fromStdin);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, FreshState);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(FieldDriver, RunsAGameFromARallyOn)
{
    const auto run = RunDriver(R"(# a rally, then play
   rally 0.75 0.99 0.5 0.2 0.99
	ball   3
paddle 2

set Shape2.Height 1e2
set Score -3
set Direction ""
ball
print
)");
    EXPECT_EQ(run.status, 0) << run.err;
    // The ball starts at 164 heading DownRight: it turns on the first step and
    // the computer's paddle (top 134) misses it; after three steps it is at 161.
    EXPECT_EQ(run.out, R"(ScaleWidth 165.74944
ScaleHeight 135.50072
Shape1.Left 161
Shape1.Top 76
Shape2.Top 58.51583
Shape2.Height 100
Shape3.Top 126
Shape3.Height 26.514986
Direction ""
PaddleDirection "Up"
Score -3
Label1.Caption "Score: 1"
)");
}

TEST_F(FieldDriver, ReportsTheLineOfABadCommandAndKeepsEarlierOutput)
{
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"set Shape1.Width 3", "unknown name 'Shape1.Width'"},
        {"set Shape1.Left", "missing an argument"},
        {"set Shape1.Left 1 2", "too many arguments"},
        {"print now", "too many arguments"},
        {"rally 0 0 0 0", "missing an argument"},
        {"set Shape1.Top nan", "not a finite number"},
        {"set Shape1.Top inf", "not a finite number"},
        {"set Shape1.Top 1e39", "'1e39' is beyond single precision (from -3.4028235e+38 to 3.4028235e+38)"},
        {"set Shape1.Top -1e39", "'-1e39' is beyond single precision"},
        {"set Shape1.Top -infinity", "not a finite number"},
        {"set Shape1.Top nan(7)", "not a finite number"},
        {"set Shape1.Top 12abc", "not a decimal number"},
        {"set Shape1.Top 0x1p3", "not a decimal number"},
        {"rally 0 0 1 0 0", "fraction '1' is outside [0, 1)"},
        {"rally 0 0 0.99999999 0 0", "outside [0, 1)"},
        {"rally 0 -0.5 0 0 0", "outside [0, 1)"},
        {"set Score 32768", "outside -32768...32767"},
        {"set Score -32769", "outside -32768...32767"},
        {"set Score 1.5", "not a whole number"},
        {"set Direction \"Left\"", "unknown Direction"},
        {"set Direction UpLeft", "double-quoted"},
        {"set PaddleDirection \"up\"", "unknown PaddleDirection"},
        {"ball -1", "negative"},
        {"paddle x", "not a whole number"},
    };
    for (const auto& c : cases) {
        const auto run = RunDriver(std::string("print\n\nset Score 5\n") + c.line + "\nprint\n");
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.out, FreshState) << c.line;
        EXPECT_EQ(run.err.rfind("rallo-field: line 4: ", 0), 0u) << c.line << " -> " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.line << " -> " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(FieldDriver, EndsWithStatusOneOnAScoreOverflow)
{
    const auto run = RunDriver(R"(set Score 32767
set Shape1.Left 200
set Direction "UpRight"
set Shape3.Top 1000
ball 5
print
)");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("rallo-field: line 5: run-time error: Overflow"), std::string::npos) << run.err;
}

// Text of a message that the terminal would act on or show wrongly.
bool HasRawBytes(const std::string& text, bool utf8Allowed)
{
    return std::any_of(text.begin(), text.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7f || (byte >= 0x80 && !utf8Allowed);
    });
}

TEST_F(FieldDriver, ShowsTheTextOfABadLineSafely)
{
    struct Case {
        std::string line;
        std::string says;
        bool utf8 = false;
    };
    const Case cases[] = {
        {"jump\x1b[31m", "unknown command 'jump\\x1b[31m'"},
        {"ju\x07mp\x7f", "unknown command 'ju\\x07mp\\x7f'"},
        {std::string("ju\0mp", 5), "unknown command 'ju\\x00mp'"},
        {"set Direction \"\xff\xfe\"", "unknown Direction \"\\xff\\xfe\""},
        {"caf\xc3\xa9", "unknown command 'caf\xc3\xa9'", true},
        {"\xc3", "unknown command '\\xc3'"},
        {"\xc0\xaf", "unknown command '\\xc0\\xaf'"},
        {"\xed\xa0\x80", "unknown command '\\xed\\xa0\\x80'"},
        {"left\xe2\x80\xaeright", "unknown command 'left\\xe2\\x80\\xaeright'"},
        {"\xc2\x9b"
         "31m",
         "unknown command '\\xc2\\x9b31m'"},
        {"a\\x41", "unknown command 'a\\x5cx41'"},
        // Invisible format characters inside a word that looks right.
        {"pri\xe2\x80\x8bnt", "unknown command 'pri\\xe2\\x80\\x8bnt'"},
        {"pri\xe2\x81\xa0nt", "unknown command 'pri\\xe2\\x81\\xa0nt'"},
        {"pri\xc2\xadnt", "unknown command 'pri\\xc2\\xadnt'"},
        {"pri\xef\xbb\xbfnt", "unknown command 'pri\\xef\\xbb\\xbfnt'"},
        {"set Score " + std::string(100000, '9'), "Score '999999999"},
        {std::string(100000, 'x'), "unknown command 'xxxxxxxx"},
    };
    for (const auto& c : cases) {
        const auto run = RunDriver(c.line + "\nprint\n");
        const std::string shown = testing::PrintToString(c.line.substr(0, 40));
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(run.err.rfind("rallo-field: line 1: ", 0), 0u) << shown << " -> " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << shown << " -> " << run.err;
        EXPECT_FALSE(HasRawBytes(run.err, c.utf8)) << shown << " -> " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_LT(run.err.size(), 120u) << shown;
        if (c.line.size() > 1000) { EXPECT_NE(run.err.find("...'"), std::string::npos) << run.err; }
    }
}

TEST_F(FieldDriver, BoundsTheLineAndSkipsALeadingByteOrderMark)
{
    const std::size_t longest = 1048576;  // bytes in a line, as the usage says
    const std::string bom = "\xef\xbb\xbf";
    const std::string comment = "#" + std::string(longest - 1, 'x');
    struct Case {
        const char* what;
        std::string script;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"a byte-order mark before the first command", bom + "print\n", 0, FreshState, ""},
        {"a byte-order mark alone on line 1", bom + "\nprint\n", 0, FreshState, ""},
        {"a byte-order mark on line 2", "print\n" + bom + "print\n", 2, FreshState,
         "rallo-field: line 2: unknown command '\\xef\\xbb\\xbfprint'\n"},
        {"two byte-order marks", bom + bom + "print\n", 2, "",
         "rallo-field: line 1: unknown command '\\xef\\xbb\\xbfprint'\n"},
        {"a command after 8000 blanks", std::string(8000, ' ') + "set Score 7\nprint\n", 0, FreshStateWithScore(7), ""},
        {"the longest line", "print\n" + comment + "\nprint\n", 0, FreshState + FreshState, ""},
        {"the longest line, last and with no newline", "print\n" + comment, 0, FreshState, ""},
        {"a line a byte longer", "print\n" + comment + "x\nprint\n", 2, FreshState,
         "rallo-field: line 2 is longer than 1048576 bytes\n"},
        {"a longer line, last and with no newline", "print\n\n" + comment + "xx", 2, FreshState,
         "rallo-field: line 3 is longer than 1048576 bytes\n"},
    };
    for (const auto& c : cases) {
        for (const bool fromStdin : {false, true}) {
            const auto run = RunDriver(c.script, fromStdin);
            EXPECT_EQ(run.status, c.status) << c.what;
            EXPECT_EQ(run.out, c.out) << c.what;
            EXPECT_EQ(run.err, c.err) << c.what;
        }
    }
    // An endless line ends the run at the bound: it is never read whole.
    const std::string field = std::string("timeout 20 '") + RALLO_FIELD_PATH + "'";
    for (const std::string& command : {field + " /dev/zero", field + " </dev/zero", "yes x | tr -d '\\n' | " + field}) {
        const auto run = RunCommand(command);
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err, "rallo-field: line 1 is longer than 1048576 bytes\n") << command;
    }
}

TEST_F(FieldDriver, TakesItsScriptAsPosixUtilitiesDo)
{
    const std::string field = std::string("'") + RALLO_FIELD_PATH + "'";
    std::ofstream(dir / "script.txt") << "print\n";
    std::ofstream(dir / "-x") << "set Score 1\nprint\n";
    std::ofstream(dir / "--help") << "set Score 2\nprint\n";
    const std::string withScore1 = FreshStateWithScore(1);
    const std::string withScore2 = FreshStateWithScore(2);
    struct Case {
        std::string arguments;
        int status;
        std::string out;
        std::string says;  // on standard error
    };
    const Case cases[] = {
        {"< script.txt", 0, FreshState, ""},
        {"- < script.txt", 0, FreshState, ""},
        {"-- < script.txt", 0, FreshState, ""},
        {"-- - < script.txt", 0, FreshState, ""},
        {"script.txt", 0, FreshState, ""},
        {"-- script.txt", 0, FreshState, ""},
        {"-- -x", 0, withScore1, ""},
        {"./-x", 0, withScore1, ""},
        {"-- --help", 0, withScore2, ""},
        {"-x", 2, "", "rallo-field: unknown option '-x' (a script of that name is run with rallo-field -- -x)"},
        {"-- -- script.txt", 2, "", "rallo-field: too many arguments\n"},
        {"-- script.txt -x", 2, "", "rallo-field: too many arguments\n"},
        {"- script.txt", 2, "", "rallo-field: too many arguments\n"},
        {"--help script.txt", 2, "", "rallo-field: too many arguments\n"},
    };
    for (const auto& c : cases) {
        const auto run = RunCommand("cd '" + dir.string() + "' && " + field + " " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out, c.out) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << c.arguments << " -> " << run.err;
        if (c.says.empty()) { EXPECT_EQ(run.err, "") << c.arguments; }
    }
}

TEST_F(FieldDriver, AnswersHelpAndVersionOnStandardOutput)
{
    const auto help = RunCommand(std::string("'") + RALLO_FIELD_PATH + "' --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: rallo-field [--] [SCRIPT | -]\n", 0), 0u) << help.out;
    // Every command, every name that print writes and set takes, and the
    // bounds of a script.
    for (const char* word : {"set NAME VALUE", "ball [N]", "paddle [N]", "rally R1 R2 R3 R4 R5", "print", "Exit status",
                             "byte-order mark", "1048576 bytes"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    std::istringstream state(FreshState);
    for (std::string line; std::getline(state, line);) {
        const std::string name = line.substr(0, line.find(' '));
        if (name != "Label1.Caption") { EXPECT_NE(help.out.find(name), std::string::npos) << name; }
    }

    const auto version = RunCommand(std::string("'") + RALLO_FIELD_PATH + "' --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, "rallo-field (Rallo) " RALLO_PROJECT_VERSION "\n");
}

TEST_F(FieldDriver, EndsWithAReasonAndStatusTwoOnABadPathOrAFailedWrite)
{
    const std::string field = std::string("'") + RALLO_FIELD_PATH + "'";
    const std::string d = dir.string();
    std::ofstream(dir / "script.txt") << "print\n";
    {
        std::ofstream many(dir / "many.txt");
        for (int i = 0; i < 2000; ++i) many << "print\n";
    }
    struct Case {
        const char* what;
        std::string command;
        std::string says;
    };
    const Case cases[] = {
        {"a directory", field + " '" + d + "'", "cannot read '" + d + "': Is a directory"},
        {"a missing file", field + " '" + d + "/absent'", "cannot open '" + d + "/absent': No such file or directory"},
        {"an empty name", field + " ''", "cannot open '': No such file or directory"},
        {"a path through a file", field + " '" + d + "/script.txt/x'", "'" + d + "/script.txt/x': Not a directory"},
        {"a file that fails to read", field + " /proc/self/mem", "cannot read '/proc/self/mem': Input/output error"},
        {"a full disk", "(" + field + " '" + d + "/script.txt' >/dev/full)",
         "cannot write the output: No space left on device"},
        {"a full disk for help", "(" + field + " --help >/dev/full)",
         "cannot write the output: No space left on device"},
        // The shell's status is the reader's; the driver's is kept in a file.
        {"a closed pipe",
         "({ " + field + " '" + d + "/many.txt'; echo $? >'" + d + "/status'; } | true; exit $(cat '" + d +
             "/status'))",
         "cannot write the output: Broken pipe"},
        {"an unknown option", field + " --hepl", "unknown option '--hepl'"},
        {"two scripts", field + " a b", "too many arguments"},
        {"a control byte in the path", field + " \"$(printf '" + d + "/\\033]0;x')\"", "'" + d + "/\\x1b]0;x'"},
    };
    for (const auto& c : cases) {
        const auto run = RunCommand(c.command);
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
        EXPECT_EQ(run.err.rfind("rallo-field: ", 0), 0u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.what == std::string("two scripts") ? 3 : 1)
            << c.what << ": " << run.err;
        EXPECT_FALSE(HasRawBytes(run.err, false)) << c.what << ": " << run.err;
    }
}

}  // namespace
