// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Standard input, output and error that are open for the whole run.
#pragma once

namespace rallo::qt {

// Opens each of descriptors 0 to 2 that is closed on /dev/null. Called first,
// before anything else is opened: a closed one would otherwise be the next
// file opened, the display's socket among them, and a message meant for
// standard error would be written into the display's connection. Where
// /dev/null cannot be opened the program ends with a line saying so.
void OpenClosedStandardStreams();

}  // namespace rallo::qt
