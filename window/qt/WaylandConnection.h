// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Whether Qt's connection to the Wayland compositor has failed. From Qt 6.8
// on, Qt reports a broken connection as a warning and then ends the process
// itself, with status 255; a warning that comes with a failed connection is
// the end of the program, which rallo makes its own.
#pragma once

namespace rallo::qt {

// False on any other platform, and before Qt has connected. Safe on any
// thread.
bool WaylandConnectionFailed();

}  // namespace rallo::qt
