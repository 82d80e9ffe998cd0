// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "bench/window/Probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/AllocationCounter.h"

namespace rallo::bench {
namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double Percentile(std::vector<std::int64_t> values, double fraction)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return static_cast<double>(values[index]) / 1e6;
}

}  // namespace

Probe::Probe(QWidget& window, Deadline deadline, int seconds)
    : window(window), deadline(std::move(deadline)), seconds(seconds)
{
    QCoreApplication::instance()->installEventFilter(this);
}

// A frame is painted and flushed to the window system when the top-level
// window handles an expose (the first frame) or an update request (every later
// one), children included.
bool Probe::eventFilter(QObject* watched, QEvent* event)
{
    if (delivering) return false;
    const bool frame = (watched == &window && event->type() == QEvent::UpdateRequest) ||
                       (watched == window.windowHandle() && event->type() == QEvent::Expose);
    if (frame || (watched == &window && event->type() == QEvent::Timer)) {
        Deliver(watched, event, frame);
        return true;
    }
    if (watched == &window && event->type() == QEvent::MouseMove && !pendingMouse) pendingMouse = clock.Now();
    return false;
}

// Delivers the event and notes what it did: a timer event whose game timer
// moved on to its next deadline ran a tick.
void Probe::Deliver(QObject* receiver, QEvent* event, bool frame)
{
    const std::array<std::optional<Nanoseconds>, 2> before = {deadline(0), deadline(1)};
    const Nanoseconds now = clock.Now();
    delivering = true;
    QCoreApplication::sendEvent(receiver, event);
    delivering = false;

    if (frame) {
        const Nanoseconds painted = clock.Now();
        if (!firstFrame) {
            // On the screen, not just sent: a round trip to the window system
            // returns once it has drawn everything sent before. (Events that
            // arrive meanwhile are handled inside it, hence the early mark.)
            firstFrame = painted;
            QGuiApplication::sync();
            firstFrame = clock.Now();
            QTimer::singleShot(1000, Qt::PreciseTimer, this, [this] { StartMeasuring(); });
        }
        frames += measuring;
        if (pendingMouse && measuring) mouseToFrame.push_back((painted - *pendingMouse).count());
        pendingMouse.reset();
        return;
    }
    for (int timer = 0; timer < 2; ++timer)
        if (measuring && before[timer] && deadline(timer) != before[timer])
            lateness[timer].push_back((now - *before[timer]).count());
}

void Probe::StartMeasuring()
{
    measuring = true;
    started = clock.Now();
    cpuAtStart = CpuSeconds();
    allocationsAtStart = test::Allocations();
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, this, [this] { Report(); });
}

void Probe::Report()
{
    const double wall = static_cast<double>((clock.Now() - started).count()) / 1e9;
    const double cpu = CpuSeconds() - cpuAtStart;
    const std::uint64_t allocations = test::Allocations() - allocationsAtStart;
    const std::size_t ticks = lateness[0].size() + lateness[1].size();
    std::printf("seconds %.6f\n", wall);
    // The launcher puts the steady-clock time of the exec in PROBE_EXEC_NS.
    if (const char* exec = std::getenv("PROBE_EXEC_NS"))
        std::printf("exec_to_first_frame_ms %.4f\n", static_cast<double>(firstFrame->count() - std::atoll(exec)) / 1e6);
    for (int timer = 0; timer < 2; ++timer) {
        std::printf("timer%d_ticks %zu\n", timer + 1, lateness[timer].size());
        std::printf("timer%d_steps_per_second %.4f\n", timer + 1, static_cast<double>(lateness[timer].size()) / wall);
    }
    std::vector<std::int64_t> all = lateness[0];
    all.insert(all.end(), lateness[1].begin(), lateness[1].end());
    std::printf("lateness_p50_ms %.4f\n", Percentile(all, 0.50));
    std::printf("lateness_p99_ms %.4f\n", Percentile(all, 0.99));
    std::printf("lateness_max_ms %.4f\n", Percentile(all, 1.0));
    std::printf("frames_per_second %.3f\n", static_cast<double>(frames) / wall);
    std::printf("cpu_share %.6f\n", cpu / wall);
    std::printf("peak_rss_kib %ld\n", PeakResidentKiB());
    std::printf("allocations_per_tick %.3f\n", ticks ? static_cast<double>(allocations) / ticks : 0.0);
    std::printf("mouse_to_frame_p50_ms %.4f\n", Percentile(mouseToFrame, 0.5));
    std::printf("mouse_to_frame_max_ms %.4f\n", Percentile(mouseToFrame, 1.0));
    std::printf("mouse_samples %zu\n", mouseToFrame.size());
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

}  // namespace rallo::bench
