// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Qt window as its offscreen tests drive it: on a clock that moves only
// when told and a random source that counts rallies, with the statuses it
// ended with; and the colours the tests read back from what it draws.
#pragma once

#include <QColor>
#include <QTest>

#include <vector>

#include "tests/support/TestDoubles.h"
#include "tests/support/Tick.h"
#include "tests/window/qt/Form1TestAccess.h"

namespace rallo::test {

struct Form1Fixture {
    ManualClock clock;
    CountingRandom random;
    std::vector<int> statuses;
    qt::Form1 form{clock, random, [this](int status) { statuses.push_back(status); }};
    WindowCore& core = qt::Form1TestAccess::Core(form);

    void Tick(TimerName name) { test::Tick(clock, core, name); }
    // Shows the window; false when it is never exposed. Check it with
    // QVERIFY: a failed QVERIFY in here would return only from here.
    [[nodiscard]] bool Show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
};

inline constexpr QRgb Green = qRgb(128, 255, 128);  // a paddle's inside
inline constexpr QRgb Black = qRgb(0, 0, 0);

inline bool IsGreen(QRgb pixel) { return pixel == Green; }
inline bool IsBlack(QRgb pixel) { return (pixel & 0xFFFFFF) == 0; }

}  // namespace rallo::test
