// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Measures a game window from inside its process: when each timer tick ran
// against its deadline, the first painted frame, the time from a mouse move to
// the frame painted after it, CPU time, peak memory and allocations. It sits
// as an event filter on the application and delivers the events it measures
// itself.
#pragma once

#include <QObject>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "window/core/Clock.h"

namespace rallo::bench {

class Probe final : public QObject {
public:
    using Deadline = std::function<std::optional<Nanoseconds>(int timer)>;

    // Measures for `seconds` after one second of warm-up, then prints the
    // report on standard output and quits the application.
    Probe(QWidget& window, Deadline deadline, int seconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Deliver(QObject* receiver, QEvent* event, bool frame);
    void StartMeasuring();
    void Report();

    QWidget& window;
    Deadline deadline;
    int seconds;
    SteadyClock clock;
    bool delivering = false;
    bool measuring = false;
    Nanoseconds started{};
    std::optional<Nanoseconds> firstFrame;
    std::optional<Nanoseconds> pendingMouse;
    std::array<std::vector<std::int64_t>, 2> lateness;
    std::vector<std::int64_t> mouseToFrame;
    long frames = 0;
    double cpuAtStart = 0;
    std::uint64_t allocationsAtStart = 0;
};

}  // namespace rallo::bench
