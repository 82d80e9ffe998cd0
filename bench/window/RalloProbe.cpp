// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The real Form1, measured: rallo-probe SECONDS [SLOW_BALL_DOWN_COUNT]
#include <QApplication>

#include <cstdlib>

#include "bench/window/Probe.h"
#include "tests/window/qt/Form1TestAccess.h"
#include "window/qt/QtSettings.h"

int main(int argc, char** argv)
{
    rallo::qt::ApplyQtSettings();  // as rallo's main does
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int slowDowns = argc > 2 ? std::atoi(argv[2]) : 0;

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::qt::Form1 form(clock, random, [](int status) { QApplication::exit(status); });
    rallo::WindowCore& core = rallo::qt::Form1TestAccess::Core(form);
    for (int i = 0; i < slowDowns; ++i) core.MenuChosen(rallo::CheatsItem::SlowBallDown);
    rallo::bench::Probe probe(
        form,
        [&](int timer) {
            return core.Timer(timer == 0 ? rallo::TimerName::Timer1 : rallo::TimerName::Timer2).Deadline();
        },
        seconds);
    form.show();
    return QApplication::exec();
}
