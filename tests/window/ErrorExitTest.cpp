// Runs the real window into each run-time error in a process of its own and
// checks how that process ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Ending {
    int status;
    std::string out;
    std::string err;
};

Ending RunDriver(const std::string& error)
{
    const fs::path dir = fs::temp_directory_path() / ("rallo-error-" + std::to_string(::getpid()) + error);
    fs::create_directories(dir);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + ERROR_EXIT_DRIVER + "' " + error +
                                " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    Ending ending{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
    fs::remove_all(dir);
    return ending;
}

TEST(RunTimeErrors, AScoreOverflowEndsWithStatusOneAndKeepsTheScore)
{
    const Ending ending = RunDriver("score");
    EXPECT_EQ(ending.status, 1) << ending.err;
    EXPECT_NE(ending.err.find("Rallo: Run-time error: Overflow: Score cannot be raised past 32767\n"),
              std::string::npos)
        << ending.err;
    EXPECT_NE(ending.out.find("Score 32767\n"), std::string::npos) << ending.out;
    EXPECT_NE(ending.out.find("Caption Score: 0\n"), std::string::npos) << ending.out;
}

TEST(RunTimeErrors, APeriodOverflowEndsWithStatusOneAndKeepsThePeriod)
{
    const Ending ending = RunDriver("period");
    EXPECT_EQ(ending.status, 1) << ending.err;
    EXPECT_NE(ending.err.find("Rallo: Run-time error: Overflow: Timer1.Interval"), std::string::npos) << ending.err;
    EXPECT_NE(ending.out.find("Interval 2147483642\n"), std::string::npos) << ending.out;
}

}  // namespace
