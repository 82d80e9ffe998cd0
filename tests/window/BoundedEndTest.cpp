// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The watchdog that bounds the end of the program, each case in a process of
// its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "window/core/BoundedEnd.h"

namespace rallo {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

// A teardown that never returns: the process ends with the game's status once
// the bound has passed, and not before.
TEST(BoundedEndDeathTest, EndsAHungTeardownWithTheStatusAfterTheBound)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            EndWithin(7, 200ms);
            for (;;) std::this_thread::sleep_for(1h);
        },
        testing::ExitedWithCode(7), "");
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.2);
    EXPECT_LT(seconds, 1.0);
}

// An orderly teardown within the bound ends with its own status, at once.
TEST(BoundedEndDeathTest, LeavesAnEndInTimeItsOwnStatus)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            EndWithin(7, 10s);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_LT(Seconds(std::chrono::steady_clock::now() - start).count(), 5.0);
}

// Ending now runs no teardown: here an exit handler that would change the
// status.
TEST(BoundedEndDeathTest, EndsNowWithTheStatusAndNoTeardown)
{
    EXPECT_EXIT(
        {
            std::atexit([] { std::_Exit(9); });
            EndNow(4);
        },
        testing::ExitedWithCode(4), "");
}

}  // namespace
}  // namespace rallo
