// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Runs a shell command the way a user would, and keeps what it printed on
// standard output and standard error and how it ended.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rallo::test {

struct CommandRun {
    std::string out;
    std::string err;
    int status;  // the exit status, or -1 when a signal ended it
};

inline CommandRun RunCommand(const std::string& command)
{
    namespace fs = std::filesystem;
    static std::atomic<int> runs{0};
    const fs::path dir =
        fs::temp_directory_path() / ("rallo-run-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
    fs::create_directories(dir);
    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const int status =
        std::system((command + " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'").c_str());
    CommandRun run{read(dir / "out"), read(dir / "err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    fs::remove_all(dir);
    return run;
}

}  // namespace rallo::test
