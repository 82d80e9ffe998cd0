// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A long random session of the Qt window on the offscreen platform: ticks,
// mouse moves, right clicks, menu choices and dismissals, and trips to another
// window. It must not crash, and its resident memory must settle.
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TestDoubles.h"
#include "tests/support/Tick.h"
#include "tests/window/qt/Form1TestAccess.h"

namespace rallo {

using qt::Form1;
using qt::Form1TestAccess;

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

class Form1SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomSessionOfAHundredThousandTicks()
    {
        test::ManualClock clock;
        ClockRandom random;
        std::vector<int> statuses;
        Form1 form(clock, random, [&](int status) { statuses.push_back(status); });
        WindowCore& core = Form1TestAccess::Core(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget other;
        std::mt19937 events(99);

        constexpr int Ticks = 100'000;
        constexpr int WarmUp = 10'000;
        long residentAfterWarmUp = 0;
        for (int tick = 0; tick < Ticks; ++tick) {
            // Run whichever timer falls due first.
            const auto ball = core.Timer(TimerName::Timer1).Deadline();
            const auto paddle = core.Timer(TimerName::Timer2).Deadline();
            const TimerName next = paddle && *paddle < *ball ? TimerName::Timer2 : TimerName::Timer1;
            test::Tick(clock, core, next);

            const unsigned roll = events() % 10'000;
            if (roll < 300) {
                QTest::mouseMove(&form, QPoint(400, static_cast<int>(events() % 741)));
            } else if (roll < 304) {
                QTest::mousePress(&form, Qt::RightButton, {}, QPoint(500, 300));
                QMenu& menu = Form1TestAccess::Cheats(form);
                QTRY_VERIFY(menu.isVisible());
                const unsigned item = events() % 5;  // 4: dismiss
                if (item == 4 || (item == 3 && core.Timer(TimerName::Timer1).Interval() > 200)) {
                    QTest::keyClick(&menu, Qt::Key_Escape);
                } else {
                    for (unsigned down = 0; down <= item; ++down) QTest::keyClick(&menu, Qt::Key_Down);
                    QTest::keyClick(&menu, Qt::Key_Return);
                }
                QTRY_VERIFY(!menu.isVisible());
            } else if (roll < 306) {
                other.show();
                other.activateWindow();
                QTRY_VERIFY(!form.isActiveWindow());
                form.activateWindow();
                QTRY_VERIFY(form.isActiveWindow());
            }
            if (tick % 4 == 0) QCoreApplication::processEvents();
            if (tick == WarmUp) residentAfterWarmUp = ResidentKiB();
        }
        QCoreApplication::processEvents();
        QVERIFY2(statuses.empty(), "the session ended early");
        const long growth = ResidentKiB() - residentAfterWarmUp;
        qInfo("resident memory after warm-up grew by %ld KiB (score %d)", growth, core.Score());
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(growth < 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
#endif
    }
};

}  // namespace rallo

QTEST_MAIN(rallo::Form1SoakTest)
#include "Form1SoakTest.moc"
