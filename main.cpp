// Rallo: creates the game window and runs the event loop.
#include <QApplication>

#include "Form1.h"

int main(int argc, char** argv)
{
    // Qt's own event dispatcher wakes up for a tick with less work than the
    // GLib one; Rallo needs nothing of GLib's main loop.
    qputenv("QT_NO_GLIB", "1");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rallo"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    rallo::Form1 form(clock, random, [](int status) { QApplication::exit(status); });
    form.show();
    return QApplication::exec();
}
