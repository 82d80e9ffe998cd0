// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Draws the Qt window at the device pixel ratio that QT_SCALE_FACTOR sets (the
// suite runs it at 1, 1.5 and 2) and checks that it stays sharp: the client
// keeps its logical size, the paddles' edges fall on device pixels, the label
// is 11 logical pixels high and the ball's pixels are solid blocks.
#include <QApplication>
#include <QBackingStore>
#include <QTest>

#include <cmath>
#include <set>

#include "tests/window/qt/Form1Fixture.h"
#include "window/core/BallPicture.h"

namespace rallo {

using test::Black;
using test::Green;
using Window = test::Form1Fixture;

class Form1ScaleTest : public QObject {
    Q_OBJECT

private:
    static double Ratio() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

    // A logical rectangle's device pixels, clipped to the image.
    static QRect Device(const QImage& image, QRect logical)
    {
        const double r = image.devicePixelRatio();
        const QRect device(QPoint(std::floor(logical.left() * r), std::floor(logical.top() * r)),
                           QPoint(std::ceil((logical.right() + 1) * r) - 1, std::ceil((logical.bottom() + 1) * r) - 1));
        return device & image.rect();
    }

    // Around a paddle every pixel is pure green or pure black, and the green
    // ones make one solid rectangle inside a black outline: no blurred edge.
    static QRect SharpGreen(const QImage& image, QRect box)
    {
        QRect green;
        int count = 0;
        const QRect around = Device(image, box.adjusted(-3, -3, 3, 3));
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRgb pixel = image.pixel(x, y) | 0xFF000000;
                if (pixel == Green) {
                    green |= QRect(x, y, 1, 1);
                    ++count;
                } else if (pixel != Black) {
                    qWarning("pixel %d,%d is %08x", x, y, pixel);
                    return {};
                }
            }
        if (count != green.width() * green.height()) return {};
        return green;
    }

private slots:
    // On a screen that holds it, the client keeps its logical size, less
    // the row that would be half a device pixel at 1.5.
    void theClientKeepsItsLogicalSizeInWholeDevicePixels()
    {
        Window window;
        QCOMPARE(window.form.devicePixelRatioF(), Ratio());
        QCOMPARE(window.form.size(), QSize(1016, Ratio() == 1.5 ? 740 : 741));
        const QImage image = window.form.grab().toImage();
        QCOMPARE(image.devicePixelRatio(), Ratio());
        QCOMPARE(image.size(), window.form.size() * Ratio());
    }

    void thePaddlesEdgesFallOnDevicePixels()
    {
        Window window;
        const QImage image = window.form.grab().toImage();
        const double r = Ratio();
        const QRect player = SharpGreen(image, {0, 320, 17, 145});
        QVERIFY(!player.isEmpty());
        // A black outline at least one device pixel wide on every side.
        QVERIFY(player.left() >= 1 && player.right() < std::floor(17 * r) - 0);
        QVERIFY(player.top() > 320 * r && player.bottom() < std::floor(465 * r) - 0);
        // Green spans the paddle's inner pixels, give or take the one device
        // pixel that a fractional ratio rounds.
        const PixelRect box = window.core.PixelsOf(window.core.Shape(ShapeName::Shape2));
        QVERIFY(std::abs(player.width() - (box.width - 2) * r) <= 1 &&
                std::abs(player.height() - (box.height - 2) * r) <= 1);
        if (r == 2) QCOMPARE(player, QRect(2, 642, 30, 286));

        const QRect computer = SharpGreen(image, {1008, 320, 17, 145});
        QVERIFY(!computer.isEmpty());
        QCOMPARE(computer.right(), image.width() - 1);  // it reaches past the edge
        QCOMPARE(computer.top(), player.top());
        QCOMPARE(computer.height(), player.height());
    }

    void theLabelIsElevenLogicalPixelsHigh()
    {
        Window window;
        const QImage image = window.form.grab().toImage();
        const double r = Ratio();
        QRect ink;
        const QRect around = Device(image, {0, 0, 400, 40});
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                QVERIFY(pixel.red() == 0 && pixel.green() == 0);
                if (pixel.blue() > 128) ink |= QRect(x, y, 1, 1);
            }
        QVERIFY(Device(image, {0, 0, 321, 17}).contains(ink));
        // "Score: 0" has no descender: its ink is the capitals' height, some
        // 8 pixels of an 11-pixel face, and about 47 pixels wide, in logical
        // pixels whatever the ratio.
        QVERIFY2(std::abs(ink.height() / r - 8) <= 1.5, qPrintable(QString::number(ink.height() / r)));
        QVERIFY2(std::abs(ink.width() / r - 47) <= 6, qPrintable(QString::number(ink.width() / r)));
    }

    // No smoothing: every device pixel shows one picture pixel, the one it
    // starts in, so at ratio 2 each picture pixel is a solid 2 x 2 block.
    void theBallsPixelsAreSolidBlocks()
    {
        Window window;
        const QImage image = window.form.grab().toImage();
        const double r = Ratio();
        const QPoint origin(qRound(352 * r), qRound(304 * r));
        const int size = qRound(32 * r);
        std::set<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb source = BallPicture[int(y / r) * BallPictureWidth + int(x / r)];
                const QRgb shown = image.pixel(origin + QPoint(x, y)) | 0xFF000000;
                const QRgb expected = qAlpha(source) ? source : Black;
                colours.insert(shown);
                QVERIFY2(shown == expected, qPrintable(QStringLiteral("device pixel %1,%2 of the ball").arg(x).arg(y)));
            }
        QCOMPARE(colours.size(), size_t{4});  // black, dark grey, light grey, white: nothing blended
    }

    // What the window shows after many partial repaints is what a full
    // repaint gives: no moved element leaves a trace at a fractional ratio.
    void partialRepaintsLeaveNoTraces()
    {
        Window window;
        QVERIFY(window.Show());
        for (int step = 0; step < 90; ++step) {
            for (const auto name : {TimerName::Timer1, TimerName::Timer2}) window.Tick(name);
            window.core.MouseMoved(step * 7.3);
            QCoreApplication::processEvents();
        }
        // The offscreen platform's backing store is an image in device pixels.
        const auto* store = dynamic_cast<const QImage*>(window.form.backingStore()->paintDevice());
        QVERIFY(store);
        const QImage shown = store->convertToFormat(QImage::Format_RGB32);
        const QImage full = window.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), full.size());
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (shown.pixel(x, y) != full.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 differs from a full repaint").arg(x).arg(y)));
    }
};

}  // namespace rallo

QTEST_MAIN(rallo::Form1ScaleTest)
#include "Form1ScaleTest.moc"
