// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// rallo-field: runs a script of field commands against a stand-alone field,
// from the file named by its only argument or from standard input (no
// argument, or "-").
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/ShownText.h"
#include "tools/field/ScriptLines.h"
#include "tools/field/ScriptRunner.h"

namespace {

using namespace rallo::script;
using rallo::QuotedText;
using rallo::ShownText;

constexpr std::string_view Usage = R"(usage: rallo-field [--] [SCRIPT | -]
       rallo-field --help | --version
Runs Rallo's game rules without a window: reads commands, one a line, from
SCRIPT or, without one or with -, from standard input, and runs them against
a fresh field. A script named with a leading - follows --.

  set NAME VALUE   sets ScaleWidth, ScaleHeight, Shape1.Left, Shape1.Top,
                   Shape2.Top, Shape2.Height, Shape3.Top or Shape3.Height
                   (finite decimals), Score (-32768...32767), Direction
                   ("UpLeft", "UpRight", "DownLeft", "DownRight" or "") or
                   PaddleDirection ("Up", "Down" or "")
  ball [N]         runs the ball step N times (default 1)
  paddle [N]       runs the computer paddle step N times (default 1)
  rally R1 R2 R3 R4 R5
                   starts a rally with these five random draws, each in [0, 1)
  print            writes the whole state, one NAME VALUE line each
Empty lines and lines starting with # are skipped, and so is a UTF-8
byte-order mark at the start. A line holds at most 1048576 bytes.

Exit status: 0 when the script ran to its end, 1 on a run-time error of the
game, 2 on a bad command line, a script that cannot be read, a line that
cannot be read, or output that cannot be written.
)";

static_assert(MaxLineBytes == 1048576, "the usage names the longest line");

// Writes text that is all of a run's output, such as the usage.
int WriteAll(std::string_view text)
{
    if (std::cout << text << std::flush) return RunCompleted;
    std::cerr << MessagePrefix << "cannot write the output: " << std::strerror(errno) << '\n';
    return OutputErrorStatus;
}

int RunFile(const char* path)
{
    // A path is shown whole unless it is absurdly long.
    const std::string shown = QuotedText(path, 4096);
    std::ifstream script(path);
    if (!script) {
        std::cerr << MessagePrefix << "cannot open " << shown << ": " << std::strerror(errno) << '\n';
        return ScriptErrorStatus;
    }
    // A directory opens, but its first read fails: RunScript reports that.
    return RunScript(script, std::cout, std::cerr, shown);
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
#ifdef SIGPIPE  // not on Windows
    // A closed pipe is then a failed write, reported as any other, rather
    // than an end by signal without a word.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--help") return WriteAll(Usage);
    if (arguments.size() == 1 && arguments[0] == "--version")
        return WriteAll("rallo-field (" RALLO_PROJECT_NAME ") " RALLO_PROJECT_VERSION "\n");
    // "--" ends the options: what follows is the script's name, whatever it
    // starts with.
    const bool optionsEnded = !arguments.empty() && arguments[0] == "--";
    if (optionsEnded) arguments.erase(arguments.begin());
    if (arguments.size() > 1) {
        std::cerr << MessagePrefix << "too many arguments\n" << Usage.substr(0, Usage.find("Runs"));
        return ScriptErrorStatus;
    }
    if (arguments.empty() || arguments[0] == "-") return RunScript(std::cin, std::cout, std::cerr);
    const std::string_view argument = arguments[0];
    if (!optionsEnded && argument.starts_with('-')) {
        std::cerr << MessagePrefix << "unknown option " << QuotedText(argument)
                  << " (a script of that name is run with rallo-field -- " << ShownText(argument)
                  << "); rallo-field --help lists the usage\n";
        return ScriptErrorStatus;
    }
    return RunFile(argument.data());
}
