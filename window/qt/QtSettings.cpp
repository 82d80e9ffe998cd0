// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/QtSettings.h"

#include <QByteArray>
#include <QtGlobal>

namespace rallo::qt {
namespace {

void Default(const char* name, const char* value)
{
    if (!qEnvironmentVariableIsSet(name)) qputenv(name, QByteArray(value));
}

}  // namespace

void ApplyQtSettings()
{
    // Qt's own event dispatcher wakes up for a tick with less work than the
    // GLib one, and Rallo needs nothing of GLib's main loop.
    Default("QT_NO_GLIB", "1");
    // A frame sends a few kilobytes (the ball's and a paddle's boxes): copying
    // them down the X connection costs less than X shared memory, whose every
    // put waits for a completion event.
    Default("QT_XCB_NO_MITSHM", "1");
}

}  // namespace rallo::qt
