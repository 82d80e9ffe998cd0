// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A front end that draws nothing: it records what the window core asks of it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "window/core/FrontEnd.h"
#include "window/core/WindowCore.h"

namespace rallo::test {

class FrontEndRecorder final : public FrontEnd {
public:
    ClientSize ClientArea() const override { return WindowCore::DesignClientSize; }
    void Invalidate(const PixelRect& rect) override { invalidated.push_back(rect); }
    void Rearm(TimerName name) override
    {
        ++rearms[name];
        if (whileRearming) whileRearming();
    }
    void ShowCheatsMenu() override
    {
        ++menusShown;
        if (whileShowingMenu) whileShowingMenu();
    }
    void ReportRunTimeError(const std::string& text) override
    {
        reports.push_back(text);
        if (whileReporting) whileReporting();
    }
    void EndProgram(int status) override { statuses.push_back(status); }

    std::vector<PixelRect> invalidated;
    std::map<TimerName, int> rearms;
    int menusShown = 0;
    std::vector<std::string> reports;
    std::vector<int> statuses;
    std::function<void()> whileRearming;
    std::function<void()> whileShowingMenu;
    std::function<void()> whileReporting;  // the events a user sends while the report is up
};

}  // namespace rallo::test
