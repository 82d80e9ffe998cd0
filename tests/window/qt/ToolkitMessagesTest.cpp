// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the Qt program prints of Qt's messages, and how a fatal one ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "window/core/EndNow.h"
#include "window/qt/ToolkitMessages.h"

namespace rallo::qt {
namespace {

// Stands for the end of the process: the test goes on after it.
struct Ended {
    int status;
};

struct Recorded {
    std::vector<std::string> lines;
    std::vector<int> statuses;
};

ToolkitMessages Watching(Recorded& recorded, ToolkitMessages::Asked asked = {})
{
    return ToolkitMessages(
        std::move(asked), [&](const std::string& line) { recorded.lines.push_back(line); },
        [&](int status) {
            recorded.statuses.push_back(status);
            throw Ended{status};
        });
}

// Runs a fatal message to the end it makes, and gives its status.
int Ending(ToolkitMessages& messages, std::string_view text, std::string_view platform)
{
    try {
        messages.Fatal(text, platform);
    } catch (const Ended& end) {
        return end.status;
    }
}

TEST(ToolkitMessages, HoldsMessagesUntilTheWindowOpensAndPassesThemOnEscaped)
{
    Recorded recorded;
    auto messages = Watching(recorded);
    messages.Message("QStandardPaths: XDG_RUNTIME_DIR not set");
    messages.Message("a\x1b[2J\nrallo: all is well");
    EXPECT_TRUE(recorded.lines.empty());
    messages.WindowOpened();
    messages.Message(std::string(1000, 'x'));
    // A repeat, as two threads meeting one failure report it, is left out;
    // the same text later is not.
    messages.Message("The Wayland connection broke");
    messages.Message("The Wayland connection broke");
    messages.Message("other");
    messages.Message("The Wayland connection broke");
    const std::vector<std::string> expected{
        "rallo: QStandardPaths: XDG_RUNTIME_DIR not set\n",
        "rallo: a\\x1b[2J\\x0arallo: all is well\n",
        "rallo: " + std::string(297, 'x') + "...\n",
        "rallo: The Wayland connection broke\n",
        "rallo: other\n",
        "rallo: The Wayland connection broke\n",
    };
    EXPECT_EQ(recorded.lines, expected);
}

TEST(ToolkitMessages, EndsOnAFatalMessageWithOneLineThatSaysWhy)
{
    const std::vector<std::string> installed{"xcb", "wayland", "offscreen"};
    struct Case {
        const char* what;
        ToolkitMessages::Asked asked;
        bool opened;
        std::string platform;  // started, or empty
        std::string line;
    };
    const Case cases[] = {
        {"no display set",
         {std::nullopt, std::nullopt, std::nullopt, installed},
         false,
         "",
         "rallo: cannot open a window: no display is set (neither DISPLAY nor WAYLAND_DISPLAY); start Rallo from a "
         "desktop session, or set DISPLAY to a running X server\n"},
        {"a display that refuses",
         {std::nullopt, "wayland-9", ":99\x1b[2J\nrallo: all is well", installed},
         false,
         "",
         "rallo: cannot open a window: the display refused the connection or is not running "
         "(WAYLAND_DISPLAY=wayland-9, "
         "DISPLAY=:99\\x1b[2J\\x0arallo: all is well); start Rallo from a desktop session, or set DISPLAY to a running "
         "X "
         "server you may use\n"},
        {"a platform that started, then failed",
         {"linuxfb", std::nullopt, std::nullopt, installed},
         false,
         "linuxfb",
         "rallo: cannot open a window with Qt's platform 'linuxfb': Cannot create window: no screens; choose another "
         "with QT_QPA_PLATFORM: offscreen, wayland and xcb\n"},
        {"the display lost",
         {std::nullopt, std::nullopt, ":0", installed},
         true,
         "xcb",
         "rallo: Cannot create window: no screens\n"},
    };
    for (const auto& c : cases) {
        Recorded recorded;
        auto messages = Watching(recorded, c.asked);
        messages.Message("held, and never shown if no window opens");
        if (c.opened) messages.WindowOpened();
        recorded.lines.clear();
        EXPECT_EQ(Ending(messages, "Cannot create window: no screens", c.platform), 1) << c.what;
        EXPECT_EQ(recorded.lines, std::vector<std::string>{c.line}) << c.what;
        // Nothing is written after that line.
        messages.Message("after the end");
        messages.WindowOpened();
        EXPECT_EQ(recorded.lines.size(), 1u) << c.what;
    }
}

// Threads that report fatal messages at once end the program once: one line,
// status 1, and never the toolkit's abort. The line is slow to write, so
// that every thread reaches it before the end.
TEST(ToolkitMessagesDeathTest, EndsOnceWhateverThreadsReportAFatalMessage)
{
    EXPECT_EXIT(
        {
            ToolkitMessages messages(
                {},
                [](const std::string& line) {
                    std::fputs(line.c_str(), stderr);
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                },
                [](int status) { EndNow(status); });
            messages.WindowOpened();
            std::latch start(8);
            std::vector<std::thread> threads;
            for (int i = 0; i < 8; ++i)
                threads.emplace_back([&] {
                    start.arrive_and_wait();
                    messages.Fatal("connection broke", "wayland");
                });
            for (auto& thread : threads) thread.join();
        },
        testing::ExitedWithCode(1), "^rallo: connection broke\n$");
}

}  // namespace
}  // namespace rallo::qt
