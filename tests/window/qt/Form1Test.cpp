// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Drives the Qt window on the offscreen platform and reads what it draws.
#include <QApplication>
#include <QEnterEvent>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vector>

#include "tests/support/RunTimeErrorSetups.h"
#include "tests/support/WindowCoreTestAccess.h"
#include "tests/window/qt/Form1Fixture.h"

namespace rallo {

using enum ShapeName;
using qt::Form1;
using qt::Form1TestAccess;
using test::IsBlack;
using test::IsGreen;
using Window = test::Form1Fixture;

class Form1Test : public QObject {
    Q_OBJECT

private:
    // The rectangle of green pixels around a point of a paddle.
    static QRect GreenAround(const QImage& image, QPoint inside)
    {
        QRect green(inside, inside);
        while (green.left() > 0 && IsGreen(image.pixel(green.left() - 1, inside.y()))) green.setLeft(green.left() - 1);
        while (green.right() + 1 < image.width() && IsGreen(image.pixel(green.right() + 1, inside.y())))
            green.setRight(green.right() + 1);
        while (green.top() > 0 && IsGreen(image.pixel(inside.x(), green.top() - 1))) green.setTop(green.top() - 1);
        while (green.bottom() + 1 < image.height() && IsGreen(image.pixel(inside.x(), green.bottom() + 1)))
            green.setBottom(green.bottom() + 1);
        return green;
    }

    static QAction* Action(Form1& form, const char* text)
    {
        for (QAction* action : Form1TestAccess::Cheats(form).actions())
            if (action->text() == QLatin1String(text)) return action;
        return nullptr;
    }

    // Opens the menu with a right click and clicks the item; false when the
    // menu does not open or does not close. Check it with QVERIFY.
    [[nodiscard]] static bool Choose(Window& window, const char* text)
    {
        QMenu& menu = Form1TestAccess::Cheats(window.form);
        QTest::mousePress(&window.form, Qt::RightButton, {}, QPoint(300, 300));
        if (!QTest::qWaitFor([&] { return menu.isVisible(); })) return false;
        QAction* action = Action(window.form, text);
        if (!action) return false;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        return QTest::qWaitFor([&] { return !menu.isVisible(); });
    }

private slots:
    void drawsTheFieldAtItsDesignPlaces()
    {
        Window window;
        QCOMPARE(window.form.windowTitle(), QStringLiteral("Rallo"));
        QVERIFY(!window.form.windowIcon().isNull());
        QCOMPARE(window.form.size(), QSize(1016, 741));
        QCOMPARE(window.form.minimumSize(), window.form.maximumSize());
        QVERIFY(!(window.form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        const QImage image = window.form.grab().toImage();
        QCOMPARE(image.size(), QSize(1016, 741));
        QVERIFY(IsBlack(image.pixel(600, 600)));

        // Paddles: 17 x 145 boxes, green inside a one-pixel black outline.
        QCOMPARE(GreenAround(image, {8, 400}), QRect(1, 321, 15, 143));
        QVERIFY(IsBlack(image.pixel(0, 400)) && IsBlack(image.pixel(16, 400)));
        QVERIFY(IsBlack(image.pixel(8, 320)) && IsBlack(image.pixel(8, 464)));
        QCOMPARE(GreenAround(image, {1012, 400}), QRect(1009, 321, 7, 143));
        QVERIFY(IsBlack(image.pixel(1008, 400)));

        // The ball at (352, 304): transparent corners, a lit upper left.
        QVERIFY(IsBlack(image.pixel(352, 304)) && IsBlack(image.pixel(383, 335)));
        QCOMPARE(image.pixel(352 + 9, 304 + 9), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(352 + 20, 304 + 15), qRgb(128, 128, 128));

        // The label: blue text inside its black 321 x 17 box, nothing blue below.
        int blue = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 330; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.blue() > 0 && pixel.red() == 0 && pixel.green() == 0) {
                    QVERIFY2(x < 321 && y < 17, qPrintable(QStringLiteral("blue at %1,%2").arg(x).arg(y)));
                    blue += pixel.blue() == 255;
                }
            }
        QVERIFY(blue > 20);
        QCOMPARE(window.core.Label1Caption(), std::string("Score: 0"));
    }

    void firstShowingStartsARallyAndPlayRuns()
    {
        Window window;
        QVERIFY(window.Show());
        QCOMPARE(window.random.rallies, 1);
        const float left = window.core.Left(Shape1);
        window.Tick(TimerName::Timer1);
        QCOMPARE(window.core.Left(Shape1), left - 3);  // every draw 0.5: DownLeft
    }

    void mouseMovesThePlayersPaddle()
    {
        Window window;
        QVERIFY(window.Show());
        QTest::mouseMove(&window.form, QPoint(500, 370));
        QTRY_COMPARE(window.core.Top(Shape2), 67.6589279f);  // 370 of 741 pixels
        window.form.repaint();
        QCOMPARE(GreenAround(window.form.grab().toImage(), {8, 400}), QRect(1, 371, 15, 143));
    }

    // Drawn over the label's text, the player's paddle keeps its one-pixel
    // outline whole: the outline is drawn, not the background left showing.
    void aPaddleOverTheLabelKeepsItsWholeOutline()
    {
        Window window;
        QVERIFY(window.Show());
        constexpr int top = 6;  // through the capitals of "Score: 0"
        const QImage label = window.form.grab().toImage();
        int ink = 0;
        for (int x = 0; x <= 16; ++x) ink += label.pixel(x, top) == qRgb(0, 0, 255);
        QVERIFY2(ink > 0, "the label has no ink where the paddle's top edge will be");

        QTest::mouseMove(&window.form, QPoint(500, top));
        QTRY_COMPARE(window.core.PixelsOf(window.core.Shape(Shape2)), (PixelRect{0, top, 17, 145}));
        const QImage image = window.form.grab().toImage();
        QCOMPARE(GreenAround(image, {8, 60}), QRect(1, top + 1, 15, 143));
        for (int x = 0; x <= 16; ++x)
            QVERIFY2(IsBlack(image.pixel(x, top)) && IsBlack(image.pixel(x, top + 144)),
                     qPrintable(QStringLiteral("outline at x %1").arg(x)));
        for (int y = top; y <= top + 144; ++y)
            QVERIFY2(IsBlack(image.pixel(0, y)) && IsBlack(image.pixel(16, y)),
                     qPrintable(QStringLiteral("outline at y %1").arg(y)));
    }

    // The ball on a paddle is drawn over it: its lit pixel shows, and the
    // paddle's green only through its transparent corner.
    void theBallIsDrawnOverAPaddle()
    {
        Window window;
        WindowCoreTestAccess::SetUp(window.core, [](PlayField auto& field) {
            field.SetLeft(Shape1, field.Left(Shape2));
            field.SetTop(Shape1, field.Top(Shape2) + 1);
        });
        const PixelRect ball = window.core.PixelsOf(window.core.Shape(Shape1));
        QCOMPARE(ball.left, 0);
        QVERIFY(ball.top > 321 && ball.top + ball.height < 464);  // inside the paddle's green rows
        const QImage image = window.form.grab().toImage();
        QCOMPARE(image.pixel(ball.left + 9, ball.top + 9), qRgb(255, 255, 255));
        QVERIFY(IsGreen(image.pixel(ball.left + 1, ball.top + 1)));
    }

    // A pointer that arrives over the client without moving there, as a
    // Wayland compositor reports a warped one: the enter event alone sets the
    // paddle.
    void aPointerEnteringMovesThePlayersPaddle()
    {
        Window window;
        QVERIFY(window.Show());
        const QPointF at(500, 200);
        QEnterEvent enter(at, at, window.form.mapToGlobal(at));
        QApplication::sendEvent(&window.form, &enter);
        QCOMPARE(window.core.Top(Shape2), 36.5723915f);  // 200 of 741 pixels
    }

    void rightClickOpensTheCheatsMenuAtThePointer()
    {
        Window window;
        QVERIFY(window.Show());
        QTest::mousePress(&window.form, Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mousePress(&window.form, Qt::MiddleButton, {}, QPoint(300, 300));
        QVERIFY(!Form1TestAccess::Cheats(window.form).isVisible());

        QTest::mousePress(&window.form, Qt::RightButton, {}, QPoint(300, 300));
        QMenu& menu = Form1TestAccess::Cheats(window.form);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(menu.pos(), window.form.mapToGlobal(QPoint(300, 300)));
        QStringList items;
        for (QAction* action : menu.actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, QStringList({"Make Paddle Bigger", "-", "Stop Computer Paddle", "Get Rid of Computer", "-",
                                     "Slow Ball Down"}));

        // Keys work the menu; Escape dismisses it, and nothing changes.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
        QVERIFY(window.statuses.empty());
        QCOMPARE(window.random.rallies, 1);
        QCOMPARE(window.core.Height(Shape2), 26.514986f);
        QCOMPARE(window.core.Timer(TimerName::Timer1).Interval(), 1);
        QVERIFY(window.core.Timer(TimerName::Timer2).Enabled());
    }

    void eachCheatDoesItsWork()
    {
        Window window;
        QVERIFY(window.Show());
        QVERIFY(Choose(window, "Make Paddle Bigger"));
        QCOMPARE(window.core.Height(Shape2), 36.5149841f);
        QVERIFY(Choose(window, "Slow Ball Down"));
        QCOMPARE(window.core.Timer(TimerName::Timer1).Interval(), 11);
        QVERIFY(Choose(window, "Stop Computer Paddle"));
        QVERIFY(!window.core.Timer(TimerName::Timer2).Enabled());
        QVERIFY(Choose(window, "Get Rid of Computer"));
        QCOMPARE(window.core.Top(Shape3), 235.500717f);
        QCOMPARE(window.random.rallies, 1);
    }

    void returningToTheWindowStartsARally()
    {
        Window window;
        QVERIFY(window.Show());
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!window.form.isActiveWindow());
        WindowCoreTestAccess::SetUp(window.core, [](PlayField auto& field) { field.SetScore(7); });
        window.form.activateWindow();
        QTRY_VERIFY(window.form.isActiveWindow());
        QTRY_COMPARE(window.random.rallies, 2);
        QCOMPARE(window.core.Score(), 7);
    }

    void anyKeyEndsTheProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Shift") << int(Qt::Key_Shift);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
        QTest::newRow("Control") << int(Qt::Key_Control);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Backtab") << int(Qt::Key_Backtab);
        QTest::newRow("A") << int(Qt::Key_A);
    }

    void anyKeyEndsTheProgram()
    {
        QFETCH(int, key);
        Window window;
        QVERIFY(window.Show());
        QTest::keyPress(&window.form, Qt::Key(key));
        QCOMPARE(window.statuses, std::vector<int>{0});
    }

    // The game's own status, not Qt's quit on the last window closed.
    void closingTheWindowEndsTheProgram()
    {
        Window window;
        QVERIFY(window.Show());
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        QVERIFY(!window.form.close());  // refused: the core's EndProgram ends the process
        QCOMPARE(window.statuses, std::vector<int>{0});
        QVERIFY(!window.core.Timer(TimerName::Timer1).Enabled());
        QTest::keyPress(&window.form, Qt::Key_A);
        QCOMPARE(window.statuses, std::vector<int>{0});
    }

    void aRunTimeErrorIsReportedInAMessageBox()
    {
        Window window;
        QVERIFY(window.Show());
        test::SetUpScoreOverflow(window.core);
        QString title, text;
        // Reads and accepts the report once it is up; no box leaves the title
        // empty, which the check below catches.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->accept();
            }
        });
        window.Tick(TimerName::Timer1);
        QCOMPARE(title, QStringLiteral("Rallo"));
        QVERIFY2(text.contains(QStringLiteral("Overflow")), qPrintable(text));
        QCOMPARE(window.statuses, std::vector<int>{1});
        QCOMPARE(window.core.Score(), std::int16_t{32767});
    }
};

}  // namespace rallo

QTEST_MAIN(rallo::Form1Test)
#include "Form1Test.moc"
