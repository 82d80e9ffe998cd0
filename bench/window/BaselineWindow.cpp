// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The baseline: a minimal Qt window of Rallo's client size with one bold label,
// repainting its whole client on every tick of two timers paced as Rallo's are.
// baseline-probe SECONDS [SLOW_BALL_DOWN_COUNT]
#include <QApplication>
#include <QBasicTimer>
#include <QLabel>
#include <QPainter>
#include <QTimerEvent>

#include <array>
#include <cstdlib>

#include "bench/window/Probe.h"
#include "window/core/GameTimer.h"
#include "window/core/Look.h"

namespace {

class BaselineWindow final : public QWidget {
public:
    BaselineWindow(const rallo::Clock& clock, std::int32_t ballInterval)
        : clock(clock), timers{rallo::GameTimer(clock, "Timer1", ballInterval), rallo::GameTimer(clock, "Timer2", 1)}
    {
        setFixedSize(1016, 741);
        setMouseTracking(true);
        auto* label = new QLabel(QStringLiteral("Score: 0"), this);
        QFont font(QString::fromLatin1(rallo::LabelFallbackFace));
        font.setPixelSize(11);
        font.setBold(true);
        label->setFont(font);
        label->setGeometry(0, 0, 321, 17);
        for (int i = 0; i < 2; ++i) {
            Timer(i).Start();
            Rearm(i);
        }
    }

    rallo::GameTimer& Timer(int i) { return timers[static_cast<std::size_t>(i)]; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
    void mouseMoveEvent(QMouseEvent*) override { update(); }
    void timerEvent(QTimerEvent* event) override
    {
        for (int i = 0; i < 2; ++i) {
            if (event->timerId() != platform[static_cast<std::size_t>(i)].timerId()) continue;
            if (Timer(i).TakeTick(clock.Now())) update();
            Rearm(i);
        }
    }

private:
    void Rearm(int i)
    {
        platform[static_cast<std::size_t>(i)].start(*Timer(i).MillisecondsToDeadline(), Qt::PreciseTimer, this);
    }

    const rallo::Clock& clock;
    std::array<rallo::GameTimer, 2> timers;
    std::array<QBasicTimer, 2> platform;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int slowDowns = argc > 2 ? std::atoi(argv[2]) : 0;

    rallo::SteadyClock clock;
    BaselineWindow window(clock, 1 + 10 * slowDowns);
    const auto deadline = [&](int timer) { return window.Timer(timer).Deadline(); };
    rallo::bench::Probe probe(window, deadline, seconds);
    window.show();
    return QApplication::exec();
}
