// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/QtEnvironment.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "text/ShownText.h"
#include "window/core/ErrorLine.h"

namespace rallo::qt {
namespace {

std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// A plain decimal, as "2" or "1.25": nothing that the toolkit could read
// otherwise than this check does.
bool IsPlainDecimal(std::string_view text)
{
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return digits(text);
    return digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The names of the platforms a QT_QPA_PLATFORM value asks for, in the order
// they are tried, as Qt reads it: a list separated by ';', each entry a name
// with options after ':', names in any case.
std::vector<std::string> PlatformsNamed(std::string_view value)
{
    std::vector<std::string> names;
    while (!value.empty()) {
        const std::size_t end = std::min(value.find(';'), value.size());
        std::string_view entry = value.substr(0, end);
        value.remove_prefix(std::min(end + 1, value.size()));
        // Empty options before the name are skipped, as empty entries are.
        while (entry.starts_with(':')) entry.remove_prefix(1);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty()) names.push_back(Lower(name));
    }
    return names;
}

}  // namespace

std::string EnvironmentUsage()
{
    return "  DISPLAY           the X display the window opens on\n"
           "  WAYLAND_DISPLAY   the Wayland display, where Qt's Wayland platform is in\n"
           "  QT_QPA_PLATFORM   Qt's platform: xcb (X11 and XWayland) or wayland, or a\n"
           "                    list such as \"wayland;xcb\" tried in order; unset, Qt\n"
           "                    chooses by the session\n"
           "  QT_SCALE_FACTOR   the window's scale, a decimal from " +
           Number(LeastScaleFactor) + " to " + Number(MostScaleFactor) +
           " such as 2\n"
           "  QT_NO_GLIB, QT_XCB_NO_MITSHM\n"
           "                    each set to 1 unless set: Qt's own event loop, and\n"
           "                    frames sent down the X connection, not shared memory\n";
}

StartDecision CheckEnvironment(const QtEnvironment& environment)
{
    if (const char* scale = environment.scaleFactor; scale != nullptr && *scale != '\0') {
        const bool plain = IsPlainDecimal(scale);
        const double value = plain ? std::strtod(scale, nullptr) : 0;
        if (!plain || value < LeastScaleFactor || value > MostScaleFactor)
            return {StartDecision::Action::Refuse,
                    ErrorLine("QT_SCALE_FACTOR is " + QuotedText(scale) + ", but it takes a decimal from " +
                              Number(LeastScaleFactor) + " to " + Number(MostScaleFactor) + ", such as 1.5 or 2")};
    }
    if (const char* platform = environment.platform; platform != nullptr && *platform != '\0') {
        std::vector<std::string> installed;
        for (const auto& name : environment.installedPlatforms) installed.push_back(Lower(name));
        const auto named = PlatformsNamed(platform);
        const bool known = std::any_of(named.begin(), named.end(), [&](const std::string& name) {
            return std::find(installed.begin(), installed.end(), name) != installed.end();
        });
        if (!known)
            return {StartDecision::Action::Refuse,
                    ErrorLine("QT_QPA_PLATFORM names no platform that Qt has here, " + QuotedText(platform) +
                              "; it has " + ListedPlatforms(installed))};
    }
    return {StartDecision::Action::Play, ""};
}

std::string ListedPlatforms(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (names.empty()) return "none";
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ShownText(names[i]);
    return list;
}

}  // namespace rallo::qt
