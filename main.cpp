// Rallo: creates the game window and runs the event loop.
#include <QApplication>

#include "Form1.h"
#include "QtSettings.h"

int main(int argc, char** argv)
{
    rallo::ApplyQtSettings();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rallo"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::Form1 form(clock, random, [](int status) { QApplication::exit(status); });
    form.show();
    return QApplication::exec();
}
