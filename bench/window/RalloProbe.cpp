// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The real Form1, measured: rallo-probe SECONDS [SLOW_BALL_DOWN_COUNT]
#include <QApplication>

#include <cstdlib>

#include "bench/window/Probe.h"
#include "window/qt/Form1.h"
#include "window/qt/QtSettings.h"

int main(int argc, char** argv)
{
    rallo::ApplyQtSettings();  // as rallo's main does
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int slowDowns = argc > 2 ? std::atoi(argv[2]) : 0;

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::Form1 form(clock, random, [](int status) { QApplication::exit(status); });
    for (int i = 0; i < slowDowns; ++i) form.MenuChosen(rallo::CheatsItem::SlowBallDown);
    rallo::bench::Probe probe(
        form,
        [&](int timer) {
            return form.Timer(timer == 0 ? rallo::TimerName::Timer1 : rallo::TimerName::Timer2).Deadline();
        },
        seconds);
    form.show();
    return QApplication::exec();
}
