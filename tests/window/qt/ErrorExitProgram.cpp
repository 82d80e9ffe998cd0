// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs the real Qt window into a run-time error, as a program of its own:
//   error_exit_program score    a ball step that raises the score past 32767
//   error_exit_program period   "Slow Ball Down" past the longest period
// Once the error report is up it prints the score, the ball timer's period
// and the caption on standard output and dismisses the report as a user
// would; the window then ends the program as the game's own does.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstring>

#include "tests/support/RunTimeErrorSetups.h"
#include "tests/window/qt/Form1TestAccess.h"
#include "window/core/EndNow.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool period = argc > 1 && std::strcmp(argv[1], "period") == 0;

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::qt::Form1 form(clock, random, [](int status) { rallo::EndNow(status); });
    rallo::WindowCore& core = rallo::qt::Form1TestAccess::Core(form);
    form.show();

    // Accepts the report a second after it is up, as a person who reads it
    // would: a box taken down at once may be gone before the harness, slowed
    // by the sanitizers or a loaded machine, has read its title. The error
    // has left its state by then.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [&dismiss, &core] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            dismiss.stop();
            rallo::test::PrintState(core);
            QTimer::singleShot(1000, box, &QMessageBox::accept);
        }
    });
    dismiss.start(50);

    if (period) {
        // Through the menu, once the event loop runs.
        QTimer::singleShot(100, [&] {
            rallo::test::SetUpPeriodOverflow(core);
            QTest::mousePress(&form, Qt::RightButton, {}, QPoint(300, 300));
            for (QAction* action : rallo::qt::Form1TestAccess::Cheats(form).actions())
                if (action->text() == QLatin1String("Slow Ball Down")) action->trigger();
        });
    } else {
        rallo::test::SetUpScoreOverflow(core);
    }

    rallo::EndNow(QApplication::exec());  // as the program ends, where Qt ends the loop itself
}
