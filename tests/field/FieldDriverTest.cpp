// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs the built rallo-field as a user does: a script in, text and a status out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
        {"set Shape1.Top 1e39", "not a finite number"},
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
        EXPECT_EQ(run.err.rfind("line 4: ", 0), 0u) << c.line << " -> " << run.err;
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
    EXPECT_NE(run.err.find("line 5: run-time error: Overflow"), std::string::npos) << run.err;
}

TEST_F(FieldDriver, RefusesAMissingFileOrExtraArguments)
{
    EXPECT_EQ(RunDriver("print\n", false, " extra").status, 2);
    const CommandRun absent = RunCommand(std::string("'") + RALLO_FIELD_PATH + "' '" + (dir / "absent").string() + "'");
    EXPECT_EQ(absent.status, 2);
    EXPECT_NE(absent.err.find("cannot open"), std::string::npos) << absent.err;
}

}  // namespace
