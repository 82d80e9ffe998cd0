// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/ToolkitMessages.h"

#include <chrono>
#include <thread>

#include "text/ShownText.h"
#include "window/core/CommandLine.h"
#include "window/core/ErrorLine.h"
#include "window/core/Program.h"
#include "window/qt/QtEnvironment.h"

namespace rallo::qt {
namespace {

// The toolkit's text is shown whole unless it is unusually long.
constexpr std::size_t ToolkitTextLimit = 300;

std::string Shown(std::string_view text) { return ShownText(text, ToolkitTextLimit); }

}  // namespace

ToolkitMessages::ToolkitMessages(Asked asked, std::function<void(const std::string&)> write,
                                 std::function<void(int)> end)
    : asked(std::move(asked)), write(std::move(write)), end(std::move(end))
{
}

void ToolkitMessages::WindowOpened()
{
    const std::lock_guard guard(lock);
    if (ending) return;
    open = true;
    for (const auto& text : held) write(ErrorLine(Shown(text)));
    held.clear();
}

void ToolkitMessages::Message(std::string_view text)
{
    const std::lock_guard guard(lock);
    // A message that repeats the one before is left out: threads that meet
    // the same failure report it each (Qt's Wayland client, when the
    // compositor dies, from its event thread and its main thread both).
    if (ending || text == last) return;
    last = text;
    if (open)
        write(ErrorLine(Shown(text)));
    else
        held.emplace_back(text);
}

void ToolkitMessages::Fatal(std::string_view text, std::string_view platform)
{
    // The first fatal message ends the program; any other, on another
    // thread, waits for that end.
    if (!ending.exchange(true)) {
        const std::string line = [&] {
            const std::lock_guard guard(lock);
            return FatalLine(text, platform);
        }();
        write(line);
        end(NoWindowStatus);
    }
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

std::string ToolkitMessages::FatalLine(std::string_view text, std::string_view platform) const
{
    if (open) return ErrorLine(Shown(text));
    const std::string choose = "; choose another with QT_QPA_PLATFORM: " + ListedPlatforms(asked.installedPlatforms);
    if (!platform.empty())
        return ErrorLine("cannot open a window with Qt's platform " + QuotedText(platform) + ": " + Shown(text) +
                         choose);
    std::string settings;
    for (const auto& [name, value] :
         {std::pair{"QT_QPA_PLATFORM", &asked.platform}, std::pair{"WAYLAND_DISPLAY", &asked.waylandDisplay},
          std::pair{"DISPLAY", &asked.display}}) {
        if (value->has_value())
            settings += (settings.empty() ? "" : ", ") + std::string(name) + "=" + ShownText(**value);
    }
    if (settings.empty())
        return ErrorLine(std::string("cannot open a window: no display is set (neither DISPLAY nor WAYLAND_DISPLAY); "
                                     "start ") +
                         ProgramName + " from a desktop session, or set DISPLAY to a running X server");
    return ErrorLine("cannot open a window: the display refused the connection or is not running (" + settings +
                     "); start " + ProgramName +
                     " from a desktop session, or set DISPLAY to a running X server you may use");
}

}  // namespace rallo::qt
