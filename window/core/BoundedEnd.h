// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Bounds the end of the program. Once the game has decided to end with a
// status, the toolkit still closes its window and tears its connections down,
// and some of that can block for ever: Qt 6.4's Wayland client, for one,
// sometimes waits on exit for its event thread, which waits in turn for a read
// the main thread will never finish. EndWithin starts a watchdog that ends the
// process with the status once `bound` has passed, unless the process has
// ended by itself before; the game's state is never touched on its thread.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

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

}  // namespace rallo
