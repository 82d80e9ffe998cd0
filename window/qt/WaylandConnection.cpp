// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/WaylandConnection.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <dlfcn.h>

namespace rallo::qt {

// Qt's platform gives its display connection from Qt 6.5 on; Qt 6.4 ends
// the program on a failed connection with a fatal message, which needs no
// asking. libwayland says whether a connection has failed; it is loaded
// with Qt's Wayland platform and looked up there, so that rallo neither
// links it nor needs its headers.
bool WaylandConnectionFailed()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0) && QT_CONFIG(wayland)
    auto* const application = qGuiApp;
    if (application == nullptr) return false;
    auto* const wayland = application->nativeInterface<QNativeInterface::QWaylandApplication>();
    if (wayland == nullptr || wayland->display() == nullptr) return false;
    using ErrorOf = int (*)(wl_display*);
    static const ErrorOf errorOf = []() -> ErrorOf {
        void* const library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library == nullptr ? nullptr : reinterpret_cast<ErrorOf>(dlsym(library, "wl_display_get_error"));
    }();
    return errorOf != nullptr && errorOf(wayland->display()) != 0;
#else
    return false;
#endif
}

}  // namespace rallo::qt
