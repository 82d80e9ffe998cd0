// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Plays the real rallo in a real X server as a person would: xdotool moves
// the mouse, clicks and types; the screen's pixels say what the game shows.
// Run under with-x-server.sh, which sets DISPLAY and RALLO_WINDOW_MANAGER.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

bool WithWindowManager() { return qEnvironmentVariable("RALLO_WINDOW_MANAGER") == "openbox"; }

// Runs a helper program to its end and returns what it printed.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20'000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void Xdotool(const QStringList& arguments) { Output(QStringLiteral("xdotool"), arguments); }

// A window's place on the screen and its size, as xwininfo gives them.
QRect WindowRect(const QString& id)
{
    const QString info = Output(QStringLiteral("xwininfo"), {"-id", id});
    const auto number = [&](const char* label) {
        const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

bool IsGreen(QRgb pixel) { return (pixel & 0xFFFFFF) == 0x80FF80; }
bool IsBlack(QRgb pixel) { return (pixel & 0xFFFFFF) == 0; }

// The extent of a green run through a point along y, or nothing.
std::optional<std::pair<int, int>> GreenColumn(const QImage& image, int x)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (!IsGreen(image.pixel(x, y))) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return std::nullopt;
    return std::make_pair(top, bottom);
}

class Game {
public:
    // scale: the device pixel ratio the game runs at (QT_SCALE_FACTOR).
    explicit Game(const char* scale = nullptr)
    {
        // Off the window: the screen is always larger than it.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        Xdotool({"mousemove", QString::number(screen.width() - 10), QString::number(screen.height() - 10)});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (scale) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
            process.setProcessEnvironment(environment);
        }
        process.start(QStringLiteral(RALLO_PATH), {});
        EXPECT_TRUE(process.waitForStarted());
        id = Output(QStringLiteral("timeout"),
                    {"15", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Rallo$"})
                 .section('\n', 0, 0);
        EXPECT_FALSE(id.isEmpty()) << "no Rallo window";
        client = WindowRect(id);
        QTest::qWait(300);
    }

    ~Game()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // What the client area shows now.
    QImage Screen() const
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, client.x(), client.y(), client.width(), client.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    void MoveMouse(int x, int y)
    {
        Xdotool({"mousemove", QString::number(client.x() + x), QString::number(client.y() + y)});
        QTest::qWait(20);
    }

    void Keys(const QStringList& keys)
    {
        for (const QString& key : keys) {
            Xdotool({"key", key});
            QTest::qWait(60);
        }
    }

    // Opens the Cheats menu with a right click and picks its n-th command by
    // keyboard.
    void Cheat(int n)
    {
        MoveMouse(500, 500);
        Xdotool({"click", "3"});
        QTest::qWait(300);
        QStringList keys(n, QStringLiteral("Down"));
        keys << QStringLiteral("Return");
        Keys(keys);
        QTest::qWait(200);
    }

    // The computer paddle's green run in the visible part of its column.
    std::optional<std::pair<int, int>> ComputerPaddle() const { return GreenColumn(Screen(), 1012); }

    // The same for a paddle that stands still: the ball crosses the column in
    // a few ticks, so of three looks 60 ms apart at least two see the paddle.
    std::optional<std::pair<int, int>> StoppedComputerPaddle() const
    {
        std::array<std::optional<std::pair<int, int>>, 3> looks;
        for (auto& look : looks) {
            look = ComputerPaddle();
            QTest::qWait(60);
        }
        return looks[1] == looks[2] ? looks[1] : looks[0];
    }

    // Waits for the game to end and returns its exit status, or nothing.
    std::optional<int> Ended(int milliseconds = 5000)
    {
        if (!process.waitForFinished(milliseconds)) return std::nullopt;
        if (process.exitStatus() != QProcess::NormalExit) return -1;
        return process.exitCode();
    }

    QProcess process;
    QString id;
    QRect client;
};

TEST(EndToEnd, OpensAFixedWindowNamedRallo)
{
    Game game;
    EXPECT_EQ(Output("xdotool", {"getwindowname", game.id}), "Rallo");
    EXPECT_EQ(game.client.size(), QSize(1016, 741));
    const QString hints = Output("xprop", {"-id", game.id, "WM_NORMAL_HINTS"});
    EXPECT_TRUE(hints.contains("minimum size: 1016 by 741")) << hints.toStdString();
    EXPECT_TRUE(hints.contains("maximum size: 1016 by 741")) << hints.toStdString();
    EXPECT_TRUE(Output("xprop", {"-id", game.id, "_NET_WM_ICON"}).contains("Icon (32 x 32)")) << "no 32 x 32 icon";
    // No minimize or maximize box: the Motif hints' functions and decorations
    // leave them out (openbox draws them all the same).
    const QString motif = Output("xprop", {"-id", game.id, "_MOTIF_WM_HINTS"});
    const QStringList fields = motif.section('=', 1).split(',');
    ASSERT_GE(fields.size(), 3) << motif.toStdString();
    EXPECT_EQ(fields[0].trimmed().toInt(nullptr, 0) & 3, 3) << motif.toStdString();
    EXPECT_EQ(fields[1].trimmed().toInt(nullptr, 0) & (1 | 8 | 16), 0)
        << motif.toStdString();  // all, minimize, maximize
    EXPECT_EQ(fields[2].trimmed().toInt(nullptr, 0) & (1 | 32 | 64), 0) << motif.toStdString();
}

TEST(EndToEnd, DrawsTheFieldAndTheFirstRallyStarts)
{
    Game game;
    const QImage first = game.Screen();
    // The player's paddle at its design place: 15 x 143 green inside its outline.
    EXPECT_EQ(GreenColumn(first, 8), std::make_pair(321, 463));
    for (int x = 1; x <= 15; ++x) EXPECT_TRUE(IsGreen(first.pixel(x, 400))) << x;
    EXPECT_TRUE(IsBlack(first.pixel(0, 400)));
    EXPECT_TRUE(IsBlack(first.pixel(16, 400)));
    // The score label: blue text in its black box at the top left.
    int blue = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 321; ++x) blue += (first.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_GT(blue, 20);
    EXPECT_TRUE(IsBlack(first.pixel(600, 8)));
    // The computer's paddle is 143 green pixels tall wherever it is, when all
    // of it is in view.
    if (const auto paddle = game.ComputerPaddle(); paddle && paddle->first > 1 && paddle->second < 739) {
        EXPECT_EQ(paddle->second - paddle->first, 142);
    }

    // The rally has started: the ball has left its design place, and moves.
    const auto ballAtDesignPlace = [](const QImage& image) {
        return image.pixel(361, 313) == qRgb(255, 255, 255) && image.pixel(372, 319) == qRgb(128, 128, 128) &&
               IsBlack(image.pixel(352, 304));
    };
    QTest::qWait(200);
    const QImage later = game.Screen();
    EXPECT_FALSE(ballAtDesignPlace(first) && ballAtDesignPlace(later));
    EXPECT_NE(first, later);
}

// The smallest x of a white pixel, the ball's highlight, or -1.
int LeftmostWhite(const QImage& image)
{
    int left = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const int end = left < 0 ? image.width() : left;
        for (int x = 0; x < end; ++x)
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) {
                left = x;
                break;
            }
    }
    return left;
}

// Steps per second from looks at the ball's x (seconds, pixels). On each
// straight stretch between the side walls the steps taken are the distance
// over 18.39 pixels, a whole number; a least-squares line of the looks' times
// against those steps, one slope for all stretches, gives the seconds per
// step (the times, not the steps, carry the looks' uncertainty). Also gives
// the seconds seen on stretches.
std::pair<double, double> StepsPerSecond(std::vector<std::pair<double, int>> looks)
{
    const double pixelsPerStep = 3 * 1016 / 165.74944;
    std::vector<std::vector<std::pair<double, int>>> stretches;
    std::vector<std::pair<double, int>> stretch;
    looks.emplace_back(0, -1);  // ends the last stretch
    for (const auto& [at, x] : looks) {
        const bool inView = x > 40 && x < 960;
        const int heading = stretch.empty() ? 0 : stretch.back().second - stretch.front().second;
        const bool turned = inView && heading != 0 && (x - stretch.back().second) * heading < 0;
        if (!inView || turned) {
            if (stretch.size() >= 3) stretches.push_back(stretch);
            stretch.clear();
        }
        if (inView) stretch.emplace_back(at, x);
    }
    double covariance = 0, variance = 0, seen = 0;
    for (const auto& run : stretches) {
        std::vector<double> steps;
        double meanTime = 0, meanSteps = 0;
        for (const auto& [at, x] : run) {
            const double step = std::abs(x - run.front().second) / pixelsPerStep;
            EXPECT_NEAR(step, std::round(step), 0.1) << "the ball moved by no whole number of steps";
            steps.push_back(std::round(step));
            meanTime += at / run.size();
            meanSteps += steps.back() / run.size();
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            covariance += (run[i].first - meanTime) * (steps[i] - meanSteps);
            variance += (steps[i] - meanSteps) * (steps[i] - meanSteps);
        }
        seen += run.back().first - run.front().first;
    }
    return {covariance > 0 ? variance / covariance : 0, seen};
}

// Watches the ball for six seconds, as often as the screen can be read.
TEST(EndToEnd, TheBallStepsSixtyFourTimesASecond)
{
    Game game;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<double, int>> looks;  // seconds, leftmost white pixel
    while (clock.elapsed() < 6000) {
        const double before = clock.nsecsElapsed() / 1e9;
        const int left = LeftmostWhite(game.Screen());
        looks.emplace_back((before + clock.nsecsElapsed() / 1e9) / 2, left);
    }
    const auto [rate, seen] = StepsPerSecond(looks);
    ASSERT_GT(seen, 2.0) << looks.size() << " looks, too few on straight stretches";
    EXPECT_NEAR(rate, 64, 0.5);
    std::printf("ball steps per second seen on screen: %.2f (%zu looks, %.1f s on straight stretches)\n", rate,
                looks.size(), seen);
}

TEST(EndToEnd, ThePlayersPaddleFollowsTheMouse)
{
    Game game;
    for (const int y : {200, 500, 40}) {
        game.MoveMouse(100, y);
        QTest::qWait(150);
        EXPECT_EQ(GreenColumn(game.Screen(), 8), std::make_pair(y + 1, y + 143)) << y;
    }
}

TEST(EndToEnd, RightClickOpensTheMenuWhereKeysWorkIt)
{
    Game game;
    game.MoveMouse(400, 300);
    Xdotool({"click", "1"});
    Xdotool({"click", "2"});
    QTest::qWait(300);
    EXPECT_EQ(Output("xdotool", {"search", "--onlyvisible", "--class", "rallo"}).count('\n'), 0)
        << "a left or middle click opened a window";
    Xdotool({"click", "3"});
    QTest::qWait(300);
    const QImage open = game.Screen();
    EXPECT_FALSE(IsBlack(open.pixel(410, 310))) << "no menu at the pointer";
    // Escape closes the menu instead of ending the game.
    game.Keys({"Escape"});
    QTest::qWait(200);
    EXPECT_FALSE(game.Ended(100).has_value());
    EXPECT_NE(game.Screen().pixel(410, 310), open.pixel(410, 310)) << "the menu did not close";
}

TEST(EndToEnd, ClosingTheMenuIsNoReturnToTheWindow)
{
    Game game;
    game.Cheat(2);  // Stop Computer Paddle
    const auto stopped = game.StoppedComputerPaddle();
    QTest::qWait(300);
    ASSERT_EQ(game.StoppedComputerPaddle(), stopped) << "the computer's paddle did not stop";
    for (int i = 0; i < 2; ++i) {
        game.MoveMouse(500, 500);
        Xdotool({"click", "3"});
        QTest::qWait(300);
        game.Keys({"Escape"});
        QTest::qWait(300);
        EXPECT_EQ(game.StoppedComputerPaddle(), stopped) << "a closed menu re-served";
    }
    EXPECT_FALSE(game.Ended(100).has_value());
}

TEST(EndToEnd, GetRidOfComputerTakesThePaddleOutOfSight)
{
    Game game;
    game.Cheat(3);
    QTest::qWait(200);
    EXPECT_FALSE(game.ComputerPaddle().has_value());
}

// The pointer stays off the window: the window took the keyboard focus when it
// was shown, with or without a window manager.
TEST(EndToEnd, ShiftEndsTheGameWithStatusZero)
{
    Game game;
    Xdotool({"key", "shift"});
    EXPECT_EQ(game.Ended(), 0);
}

TEST(EndToEnd, ReturningFromAnotherWindowReserves)
{
    if (!WithWindowManager()) GTEST_SKIP() << "needs a window manager to switch windows";
    Game game;
    game.Cheat(2);  // Stop Computer Paddle: a re-serve shows as a jump of the paddle
    const auto stopped = game.StoppedComputerPaddle();
    QTest::qWait(300);
    ASSERT_EQ(game.StoppedComputerPaddle(), stopped) << "the computer's paddle did not stop";
    int reserved = 0;
    for (int attempt = 0; attempt < 3 && reserved == 0; ++attempt) {
        const auto before = game.StoppedComputerPaddle();
        QRasterWindow other;
        other.setGeometry(1170, 940, 80, 50);  // clear of the game window
        other.show();
        QTest::qWait(500);
        EXPECT_NE(Output("xdotool", {"getactivewindow"}), game.id) << "the other window did not take the focus";
        EXPECT_EQ(game.StoppedComputerPaddle(), before) << "the paddle moved while the game was in the background";
        game.MoveMouse(500, 300);
        Xdotool({"click", "1"});  // back into the game
        QTest::qWait(500);
        reserved += game.StoppedComputerPaddle() != before;
    }
    EXPECT_GT(reserved, 0) << "no new rally after returning to the window";
    EXPECT_FALSE(game.Ended(100).has_value());
}

TEST(EndToEnd, TheCloseBoxEndsTheGameWithStatusZero)
{
    if (!WithWindowManager()) GTEST_SKIP() << "there is no close box without a window manager";
    Game game;
    // Openbox's frame is the client window's parent; the close box sits at its
    // top right.
    const QString tree = Output("xwininfo", {"-tree", "-id", game.id});
    const QRect frame = WindowRect(QRegularExpression("Parent window id: (0x[0-9a-f]+)").match(tree).captured(1));
    Xdotool({"mousemove", QString::number(frame.x() + frame.width() - 11), QString::number(frame.y() + 10)});
    QTest::qWait(100);
    Xdotool({"click", "1"});
    EXPECT_EQ(game.Ended(), 0);
}

// At device pixel ratio 2 the client is 2032 x 1482 screen pixels; the
// paddles' edges fall on whole pixels and each pixel of the ball's picture is
// a solid 2 x 2 block, aligned with the client's pixel grid.
TEST(EndToEndAtScale2, EveryPictureAndPaddlePixelIsATwoByTwoBlock)
{
    Game game("2");
    EXPECT_EQ(game.client.size(), QSize(2032, 1482));
    const QImage screen = game.Screen();
    EXPECT_EQ(GreenColumn(screen, 16), std::make_pair(642, 927));
    EXPECT_TRUE(IsBlack(screen.pixel(1, 700)) && IsGreen(screen.pixel(2, 700)));
    EXPECT_TRUE(IsGreen(screen.pixel(31, 700)) && IsBlack(screen.pixel(32, 700)));

    const auto isBall = [](QRgb pixel) {
        pixel &= 0xFFFFFF;
        return pixel == 0xFFFFFF || pixel == 0xC0C0C0 || pixel == 0x808080;
    };
    int seen = 0;
    for (int look = 0; look < 10 && seen < 400; ++look, QTest::qWait(50)) {
        const QImage image = game.Screen();
        seen = 0;
        for (int y = 0; y + 1 < image.height(); y += 2)
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb pixel = image.pixel(x, y);
                const bool block = image.pixel(x + 1, y) == pixel && image.pixel(x, y + 1) == pixel &&
                                   image.pixel(x + 1, y + 1) == pixel;
                if (!isBall(pixel) && !isBall(image.pixel(x + 1, y + 1))) continue;
                ++seen;
                ASSERT_TRUE(block) << "the ball's pixels at " << x << "," << y << " are no 2 x 2 block";
            }
    }
    // The sphere shows 600-odd grey or white pixels, 2 x 2 blocks each.
    EXPECT_GE(seen, 400) << "the ball was not in view";
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
