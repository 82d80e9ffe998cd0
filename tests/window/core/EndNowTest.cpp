// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The end of the program, in a process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "window/core/EndNow.h"

namespace rallo {
namespace {

// Ending flushes what was written and runs no teardown: here an exit handler
// that would change the status.
TEST(EndNowDeathTest, EndsWithTheStatusFlushedAndNoTeardown)
{
    EXPECT_EXIT(
        {
            std::setvbuf(stderr, nullptr, _IOFBF, 1024);
            std::fputs("written before the end", stderr);
            std::atexit([] { std::_Exit(9); });
            EndNow(4);
        },
        testing::ExitedWithCode(4), "written before the end");
}

}  // namespace
}  // namespace rallo
