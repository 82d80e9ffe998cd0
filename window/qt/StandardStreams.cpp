// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window/core/CommandLine.h"

namespace rallo::qt {

void OpenClosedStandardStreams()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below it are open.
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened == descriptor) continue;
        const int error = opened == -1 ? errno : EBADF;
        std::fputs(SystemFailureLine("open /dev/null for a closed standard stream", std::strerror(error)).c_str(),
                   stderr);
        std::_Exit(StartRefusedStatus);
    }
}

}  // namespace rallo::qt
