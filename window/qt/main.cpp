// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Rallo: checks how it was started, creates the game window and runs the
// event loop.
#include <QApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "window/core/CommandLine.h"
#include "window/core/EndNow.h"
#include "window/core/Program.h"
#include "window/qt/Form1.h"
#include "window/qt/InstalledPlatforms.h"
#include "window/qt/QtEnvironment.h"
#include "window/qt/QtMessages.h"
#include "window/qt/QtSettings.h"
#include "window/qt/ScreenScales.h"
#include "window/qt/StandardStreams.h"

namespace {

// Carries out a decision that ends the start: the usage or version on
// standard output, or the refusal on standard error.
int Finish(const rallo::StartDecision& decision)
{
    if (decision.action == rallo::StartDecision::Action::Refuse) {
        std::fputs(decision.text.c_str(), stderr);
        return rallo::StartRefusedStatus;
    }
    if (std::fputs(decision.text.c_str(), stdout) != EOF && std::fflush(stdout) == 0) return 0;
    std::fputs(rallo::SystemFailureLine("write the output", std::strerror(errno)).c_str(), stderr);
    return rallo::StartRefusedStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    // The command line is read before a closed stream is opened on
    // /dev/null: usage or version text that cannot be written where it was
    // asked for is a failure, not text gone nowhere. Nothing before this
    // opens a file.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto decision = rallo::ReadCommandLine(arguments, rallo::qt::EnvironmentUsage());
        decision.action != rallo::StartDecision::Action::Play)
        return Finish(decision);
    rallo::qt::OpenClosedStandardStreams();
    // A write to a pipe or socket whose other end is gone fails, rather
    // than ending the game by SIGPIPE without a word: a warning written to
    // a standard error that nobody reads is dropped, and a display server
    // lost mid-game is the broken connection that Qt reports.
    std::signal(SIGPIPE, SIG_IGN);
    rallo::qt::ApplyQtSettings();
    auto installed = rallo::qt::InstalledPlatforms();
    if (const auto decision =
            rallo::qt::CheckEnvironment({std::getenv("QT_QPA_PLATFORM"), std::getenv("QT_SCALE_FACTOR"), installed});
        decision.action != rallo::StartDecision::Action::Play)
        return Finish(decision);
    rallo::qt::WatchQtMessages(std::move(installed));

    // Qt is given no arguments: rallo takes none of its options.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QString::fromLatin1(rallo::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(rallo::ProgramVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(rallo::ProgramId));
    if (const auto refused = rallo::qt::RefusedScreenScale()) {
        std::fputs(refused->c_str(), stderr);
        return rallo::StartRefusedStatus;
    }

    rallo::SteadyClock clock;
    rallo::ClockRandom random;
    // The process ends with the game's status as soon as the game decides,
    // before Qt takes the window down: Qt 6.4's Wayland client can wait for
    // ever on its event thread in that teardown, or trip over its own
    // reference counts.
    rallo::qt::Form1 form(clock, random, [](int status) { rallo::EndNow(status); });
    form.show();
    rallo::qt::WindowOpened();
    rallo::EndNow(QApplication::exec());
}
