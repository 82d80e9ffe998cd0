// Runs the real Qt window into a run-time error, as a program of its own:
//   error_exit_driver score    a ball step that raises the score past 32767
//   error_exit_driver period   "Slow Ball Down" past the longest period
// It dismisses the error report as a user would, then prints the score and
// the ball timer's period on standard output and exits with the window's
// status.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include "Form1.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool period = argc > 1 && std::strcmp(argv[1], "period") == 0;

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::Form1 form(clock, random, [](int status) { QApplication::exit(status); });
    form.show();

    // Accepts the report once it is up.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    dismiss.start(50);

    if (period) {
        // Through the menu, once the event loop runs.
        QTimer::singleShot(100, [&] {
            form.Timer(rallo::TimerName::Timer1).SetInterval(rallo::GameTimer::LongestInterval - 5);
            QTest::mousePress(&form, Qt::RightButton, {}, QPoint(300, 300));
            for (QAction* action : form.Cheats().actions())
                if (action->text() == QLatin1String("Slow Ball Down")) action->trigger();
        });
    } else {
        // Before the first tick: the ball past the right wall, heading right,
        // with the computer's paddle out of its way.
        using enum rallo::ShapeName;
        form.SetScore(32767);
        form.SetLeft(Shape1, 200);
        form.SetTop(Shape1, 10);
        form.SetTop(Shape3, 1000);
        form.SetDirection(rallo::BallHeading::UpRight);
    }

    const int status = QApplication::exec();
    std::printf("Score %d\nInterval %d\nCaption %s\n", form.Score(), form.Timer(rallo::TimerName::Timer1).Interval(),
                form.Label1Caption().c_str());
    return status;
}
