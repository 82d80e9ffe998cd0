// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Rallo: creates the game window and runs the event loop.
#include <QApplication>

#include "window/core/EndNow.h"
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
    // The process ends with the game's status as soon as the game decides,
    // before Qt takes the window down.
    rallo::qt::Form1 form(clock, random, [](int status) { rallo::EndNow(status); });
    form.show();
    rallo::EndNow(QApplication::exec());
}
