// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/QtMessages.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "window/core/EndNow.h"
#include "window/qt/ToolkitMessages.h"
#include "window/qt/WaylandConnection.h"

namespace rallo::qt {
namespace {

// Made once and never destroyed: Qt's threads may still report while the
// process exits.
ToolkitMessages* messages = nullptr;

std::optional<std::string> Variable(const char* name)
{
    if (const char* value = std::getenv(name)) return value;
    return std::nullopt;
}

// The message as Qt's own handler writes it: its category first, unless
// it has none.
std::string Text(const QMessageLogContext& context, const QString& text)
{
    std::string shown;
    if (context.category != nullptr && std::strcmp(context.category, "default") != 0)
        shown = std::string(context.category) + ": ";
    return shown + text.toUtf8().toStdString();
}

// Fatal too is a warning that a failed Wayland connection brings: Qt ends
// the process itself once it has said it.
bool Fatal(QtMsgType type)
{
    return type == QtFatalMsg || ((type == QtWarningMsg || type == QtCriticalMsg) && WaylandConnectionFailed());
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (Fatal(type)) messages->Fatal(Text(context, text), QGuiApplication::platformName().toStdString());
    messages->Message(Text(context, text));
}

}  // namespace

void WatchQtMessages(std::vector<std::string> installedPlatforms)
{
    messages = new ToolkitMessages(
        {Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"), std::move(installedPlatforms)},
        [](const std::string& line) {
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
        },
        [](int status) { EndNow(status); });
    qInstallMessageHandler(Handle);
}

void WindowOpened() { messages->WindowOpened(); }

}  // namespace rallo::qt
