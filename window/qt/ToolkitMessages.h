// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the Qt program prints of Qt's messages, for the whole run. While the
// window opens they are held back, so that a window that cannot open is told
// in one line of rallo's own; once it is open each is passed on as a line of
// rallo's, once however many times in a row it comes. A fatal message ends
// the program once, with one line and status 1, whichever threads report it
// and however often: Qt's Wayland client reports from its event thread as
// well as from the main one. Toolkit-free, so that it is tested without Qt;
// window/qt/QtMessages.h hands it Qt's messages.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rallo::qt {

class ToolkitMessages {
public:
    // What was asked for, to tell why no window opened: the variables as
    // the environment has them, and the platforms the toolkit has.
    struct Asked {
        std::optional<std::string> platform;  // QT_QPA_PLATFORM
        std::optional<std::string> waylandDisplay;
        std::optional<std::string> display;
        std::vector<std::string> installedPlatforms;
    };

    // `write` puts a line on standard error; `end` ends the process with a
    // status and does not return.
    ToolkitMessages(Asked asked, std::function<void(const std::string&)> write, std::function<void(int)> end);

    // The window is open: what was held is passed on, and so is all after.
    void WindowOpened();
    void Message(std::string_view text);
    // `platform` is the platform that the toolkit started, empty where it
    // started none.
    [[noreturn]] void Fatal(std::string_view text, std::string_view platform);

private:
    // The line that ends the program on a fatal message.
    std::string FatalLine(std::string_view text, std::string_view platform) const;

    Asked asked;
    std::function<void(const std::string&)> write;
    std::function<void(int)> end;
    std::mutex lock;
    bool open = false;
    std::vector<std::string> held;
    std::string last;
    std::atomic<bool> ending{false};
};

}  // namespace rallo::qt
