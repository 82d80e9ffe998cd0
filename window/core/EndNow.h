// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Ends the program once the game has decided to end with a status: at once,
// without the toolkit's teardown, which can block for ever or fail. A
// toolkit's display client may wait on exit for its event thread, which
// waits in turn for a read the main thread will never finish; it may trip
// over its own reference counts while it takes a closed window down; and it
// may free only part of what it holds. The display server takes the window
// down with the connection.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __lsan_do_leak_check();  // the leak checker's, sanitizer/lsan_interface.h
#endif

namespace rallo {

// The standard streams are flushed first. Under the leak checker its check
// runs first too, while the toolkit still holds its objects: what counts is
// memory lost while the program ran.
[[noreturn]] inline void EndNow(int status)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace rallo
