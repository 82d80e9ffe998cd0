// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs the real window into each run-time error in a process of its own and
// checks how that process ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/CommandRun.h"

namespace {

using rallo::test::CommandRun;

CommandRun RunDriver(const std::string& error)
{
    return rallo::test::RunCommand(std::string("QT_QPA_PLATFORM=offscreen '") + ERROR_EXIT_DRIVER + "' " + error);
}

TEST(RunTimeErrors, AScoreOverflowEndsWithStatusOneAndKeepsTheScore)
{
    const CommandRun ending = RunDriver("score");
    EXPECT_EQ(ending.status, 1) << ending.err;
    EXPECT_NE(ending.err.find("Rallo: Run-time error: Overflow: Score cannot be raised past 32767\n"),
              std::string::npos)
        << ending.err;
    EXPECT_NE(ending.out.find("Score 32767\n"), std::string::npos) << ending.out;
    EXPECT_NE(ending.out.find("Caption Score: 0\n"), std::string::npos) << ending.out;
}

TEST(RunTimeErrors, APeriodOverflowEndsWithStatusOneAndKeepsThePeriod)
{
    const CommandRun ending = RunDriver("period");
    EXPECT_EQ(ending.status, 1) << ending.err;
    EXPECT_NE(ending.err.find("Rallo: Run-time error: Overflow: Timer1.Interval"), std::string::npos) << ending.err;
    EXPECT_NE(ending.out.find("Interval 2147483642\n"), std::string::npos) << ending.out;
}

}  // namespace
