// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Bounds the end of the program. Once the game has decided to end with a
// status, the toolkit still closes its window and tears its connections down,
// and some of that can block for ever or fail: Qt 6.4's Wayland client, for
// one, sometimes waits on exit for its event thread, which waits in turn for
// a read the main thread will never finish, and it frees only part of what it
// holds. EndWithin starts a watchdog that ends the process with the status
// once `bound` has passed, unless the process has ended by itself before (the
// game's state is never touched on its thread). EndNow, once the event loop
// has returned, ends the process at once, without the toolkit's teardown: the
// display server takes the window down with the connection.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __lsan_do_leak_check();  // the leak checker's, sanitizer/lsan_interface.h
#endif

namespace rallo {

// Time enough for an orderly teardown, and well within the second in which
// an ending must be over.
inline constexpr std::chrono::milliseconds EndBound{500};

inline void EndWithin(int status, std::chrono::milliseconds bound = EndBound)
{
    std::fflush(nullptr);
    std::thread([status, bound] {
        std::this_thread::sleep_for(bound);
        std::_Exit(status);
    }).detach();
}

// Under the leak checker its check runs first, while the toolkit's objects
// are still held: what counts is memory lost while the program ran.
[[noreturn]] inline void EndNow(int status)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace rallo
