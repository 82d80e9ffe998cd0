// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the Qt program makes of Qt's variables before Qt sees them, and the
// usage and manual page that name them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "window/qt/QtEnvironment.h"

namespace rallo::qt {
namespace {

using Action = StartDecision::Action;

// Whether the text names the variable as a word of its own: DISPLAY is not
// named by WAYLAND_DISPLAY.
bool NamesVariable(std::string_view text, std::string_view name)
{
    const auto inName = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !inName(text[at - 1])) && (end == text.size() || !inName(text[end]))) return true;
    }
    return false;
}

// The usage names every variable rallo reads and every exit status, and so
// does the manual page.
TEST(QtEnvironment, UsageAndManualPageNameTheEnvironmentAndTheExitStatuses)
{
    const std::vector<std::string_view> help{"--help"};
    const std::string usage = ReadCommandLine(help, EnvironmentUsage()).text;
    std::ifstream file(RALLO_MANUAL_PAGE);
    const std::string page{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(page.empty()) << RALLO_MANUAL_PAGE;
    const std::size_t environment = page.find(".SH ENVIRONMENT\n");
    const std::string variables = page.substr(environment, page.find(".SH ", environment + 1) - environment);
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_NO_GLIB", "QT_XCB_NO_MITSHM"}) {
        EXPECT_TRUE(NamesVariable(usage, variable)) << variable;
        EXPECT_TRUE(NamesVariable(variables, variable)) << variable;
    }
    for (const char* status : {"0", "1", "2"})
        EXPECT_NE(page.find(std::string(".TP\n.B ") + status + "\n"), std::string::npos);
    for (const char* words : {"Exit status: 0 when", "; 1 on", "; 2 on", "from 0.5 to 8"})
        EXPECT_NE(usage.find(words), std::string::npos) << words;
    EXPECT_NE(page.find("from 0.5 to 8"), std::string::npos);
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
}

TEST(QtEnvironment, RefusesAScaleFactorTheWindowCannotUse)
{
    const std::string takes = "', but it takes a decimal from 0.5 to 8, such as 1.5 or 2\n";
    struct Case {
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {nullptr, true}, {"", true},       {"1", true},    {"2", true},     {"1.25", true},  {"0.5", true},
        {"8", true},     {"08.000", true}, {"0", false},   {"0.49", false}, {"8.01", false}, {"-1", false},
        {"1e9", false},  {"1e-9", false},  {"nan", false}, {"inf", false},  {" 2", false},   {"2 ", false},
        {"+2", false},   {"2.", false},    {".5", false},  {"1,5", false},  {"0x2", false},  {"2x", false},
    };
    for (const auto& c : cases) {
        const auto decision = CheckEnvironment({nullptr, c.value, {}});
        const std::string shown = c.value != nullptr ? c.value : "unset";
        EXPECT_EQ(decision.action, c.taken ? Action::Play : Action::Refuse) << shown;
        if (!c.taken) { EXPECT_EQ(decision.text, "rallo: QT_SCALE_FACTOR is '" + shown + takes); }
    }
    // What it echoes is escaped.
    EXPECT_EQ(CheckEnvironment({nullptr, "2\x1b[2J", {}}).text, "rallo: QT_SCALE_FACTOR is '2\\x1b[2J" + takes);
}

TEST(QtEnvironment, RefusesAPlatformListThatNamesNoInstalledPlatform)
{
    const std::vector<std::string> installed{"xcb", "wayland", "offscreen", "wayland"};
    const std::string has = "; it has offscreen, wayland and xcb\n";
    struct Case {
        const char* value;
        std::string refusal;  // empty where the value is taken
    };
    const Case cases[] = {
        {nullptr, ""},
        {"", ""},
        {"xcb", ""},
        {"XCB", ""},
        {"xcb:nograb", ""},
        {":xcb", ""},
        {"abc;wayland", ""},
        {";;offscreen;", ""},
        {"abc", "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'abc'" + has},
        {"abc;def:xcb", "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'abc;def:xcb'" + has},
        {";;", "rallo: QT_QPA_PLATFORM names no platform that Qt has here, ';;'" + has},
        {"abc\x1b]0;title\x07",
         "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'abc\\x1b]0;title\\x07'" + has},
    };
    for (const auto& c : cases) {
        const auto decision = CheckEnvironment({c.value, nullptr, installed});
        const std::string shown = c.value != nullptr ? c.value : "unset";
        EXPECT_EQ(decision.action, c.refusal.empty() ? Action::Play : Action::Refuse) << shown;
        EXPECT_EQ(decision.text, c.refusal) << shown;
    }
    EXPECT_EQ(CheckEnvironment({"xcb", nullptr, {}}).text,
              "rallo: QT_QPA_PLATFORM names no platform that Qt has here, 'xcb'; it has none\n");
    // With both wrong, the scale factor is named: one line either way.
    EXPECT_EQ(CheckEnvironment({"abc", "0", installed}).text.rfind("rallo: QT_SCALE_FACTOR", 0), 0u);
}

}  // namespace
}  // namespace rallo::qt
