// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/DisplayCheck.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace rallo::qt {
namespace {

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<HeldMessage>& Held()
{
    static std::vector<HeldMessage> held;
    return held;
}

std::string Variable(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::string(name) + "=" + qgetenv(name).toStdString() : std::string();
}

// What was asked for and how to fix it, on one line.
std::string Explanation()
{
    std::string asked;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const std::string setting = Variable(name);
        if (!setting.empty()) asked += (asked.empty() ? "" : ", ") + setting;
    }
    if (asked.empty())
        return "rallo: cannot open a window: no display is set (neither DISPLAY nor WAYLAND_DISPLAY); "
               "start Rallo from a desktop session, or set DISPLAY to a running X server\n";
    return "rallo: cannot open a window: the display refused the connection or is not running (" + asked +
           "); start Rallo from a desktop session, or set DISPLAY to a running X server you may use\n";
}

// Holds Qt's messages while it starts; a fatal one there means that no
// platform could be started, which on a desktop means no display.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(Explanation().c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    Held().push_back({type, context.file, context.line, context.function, context.category, text});
}

// Runs inside the QApplication constructor once its platform is up.
void PassOnHeldMessages()
{
    qInstallMessageHandler(nullptr);
    for (const auto& message : Held())
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    Held().clear();
}

}  // namespace

void ExitClearlyWithoutDisplay()
{
    qInstallMessageHandler(HoldWhileStarting);
    qAddPreRoutine(PassOnHeldMessages);
}

}  // namespace rallo::qt
