// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Rallo: creates the game window and runs the event loop.
#include <QApplication>

#include "window/core/BoundedEnd.h"
#include "window/core/Program.h"
#include "window/qt/DisplayCheck.h"
#include "window/qt/Form1.h"
#include "window/qt/QtSettings.h"

int main(int argc, char** argv)
{
    rallo::qt::ApplyQtSettings();
    rallo::qt::ExitClearlyWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(rallo::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(rallo::ProgramVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(rallo::ProgramId));

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    // The game's status, whatever Qt does after the game has decided to end.
    rallo::qt::Form1 form(clock, random, [](int status) {
        rallo::EndWithin(status);
        QApplication::exit(status);
    });
    form.show();
    rallo::EndNow(QApplication::exec());
}
