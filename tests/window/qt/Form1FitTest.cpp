// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The Qt window on a 1280 x 720 screen (the suite runs it at device pixel
// ratios 1 and 1.5), where the design size does not fit: it shrinks to the
// screen's available area, whole device pixels, centred, and keeps the
// field's proportions, its pointer mapping and its sharpness. A second
// screen, 1024 x 600 to its right, is one it can be moved to.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>

#include "tests/window/qt/Form1Fixture.h"
#include "window/core/BallPicture.h"

namespace rallo {

using enum ShapeName;
using test::Black;
using test::Green;
using Window = test::Form1Fixture;

class Form1FitTest : public QObject {
    Q_OBJECT

private:
    static double Ratio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

private slots:
    void theWholeFrameIsOnTheAvailableAreaAndCentred()
    {
        Window window;
        QVERIFY(window.Show());
        const QRect area = window.form.screen()->availableGeometry();
        QTRY_VERIFY(area.contains(window.form.frameGeometry()));
        const QRect frame = window.form.frameGeometry();
        // Centred, to the pixel step (2 logical pixels at 1.5) that the
        // client's corner is put on, and the frame's rounding.
        QVERIFY(std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 3);
        // As large as the area lets it be: short of its height by less
        // than a pixel step (2 logical pixels at 1.5) and the frame's
        // rounding.
        QVERIFY(area.height() - frame.height() < 3);
        // The design's aspect, its rows and columns whole device pixels.
        const QSize client = window.form.size();
        QVERIFY(std::abs(client.width() / double(client.height()) - 1016.0 / 741) < 0.01);
        const double r = Ratio();
        QCOMPARE(client.width() * r, std::round(client.width() * r));
        QCOMPARE(client.height() * r, std::round(client.height() * r));
        QCOMPARE(window.form.minimumSize(), window.form.maximumSize());
    }

    // Moved to the other screen, the window fits that one, and follows its
    // panels (and before Qt 6.6 its dots per inch, which change with its
    // scale), no longer those of the screen it left. What it was fitted to
    // is forgotten and its size spoilt, so that only a refit restores it.
    void followsTheScreenItIsOn()
    {
        Window window;
        QVERIFY(window.Show());
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QScreen* const left = window.form.screen();
        QScreen* const other = screens.at(screens.indexOf(left) == 0 ? 1 : 0);
        const QSize before = window.form.size();
        window.form.windowHandle()->setScreen(other);
        QTRY_VERIFY(window.form.size().height() < before.height());
        const QSize fitted = window.form.size();
        QVERIFY(other->availableGeometry().contains(window.form.frameGeometry()));

        using Change = void (*)(QScreen*);
        const Change changes[] = {
            [](QScreen* screen) { emit screen->availableGeometryChanged(screen->availableGeometry()); },
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
            [](QScreen* screen) { emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch()); },
            [](QScreen* screen) { emit screen->physicalDotsPerInchChanged(screen->physicalDotsPerInch()); },
#endif
        };
        const auto sizeAfter = [&window](Change change, QScreen* screen) {
            qt::Form1TestAccess::ForgetFit(window.form);
            window.form.setFixedSize(100, 100);
            change(screen);
            QCoreApplication::processEvents();
            return window.form.size();
        };
        for (const Change change : changes) {
            QCOMPARE(sizeAfter(change, left), QSize(100, 100));
            QCOMPARE(sizeAfter(change, other), fitted);
        }
    }

    // The pointer's top and bottom rows are the field's top and bottom, to
    // the logical pixel that Qt's test events round at a fractional ratio.
    void thePointerReachesBothWalls()
    {
        Window window;
        QVERIFY(window.Show());
        const int rows = window.form.height();
        QTest::mouseMove(&window.form, QPoint(100, 0));
        const float row = window.core.ScaleHeight() / rows;
        QTRY_VERIFY(window.core.Top(Shape2) <= 1.01f * row);
        QTest::mouseMove(&window.form, QPoint(100, rows - 1));
        QTRY_VERIFY(window.core.Top(Shape2) >= window.core.ScaleHeight() - 2.01f * row);
    }

    // The paddles shrink with the field and stay sharp: pure green in a
    // black outline, whole device pixels; the ball's pixels are solid
    // blocks of the picture's colours.
    void theFieldIsDrawnSharpAtItsSize()
    {
        Window window;
        const QImage image = window.form.grab().toImage();
        const double r = Ratio();
        const PixelRect box = window.core.PixelsOf(window.core.Shape(Shape2));
        QVERIFY(box.height < 145);
        const int top = std::lround(box.top * r), bottom = std::lround((box.top + box.height) * r);
        for (int y = top - 2; y < bottom + 2; ++y) {
            const QRgb pixel = image.pixel(std::lround(8 * r * box.width / 17.0), y) | 0xFF000000;
            QVERIFY2(pixel == Green || pixel == Black, qPrintable(QString::number(y)));
        }

        const PixelRect ball = window.core.PixelsOf(window.core.Shape(Shape1));
        QVERIFY(ball.width < 32);
        const QRect device(std::lround(ball.left * r), std::lround(ball.top * r), std::lround(ball.width * r),
                           std::lround(ball.height * r));
        // The picture's colour at a device pixel of the ball's box, black
        // where it is clear and outside it.
        const auto expected = [&device](int x, int y) {
            if (x < 0 || y < 0 || x >= device.width() || y >= device.height()) return Black;
            const QRgb source = BallPicture[(y * BallPictureHeight / device.height()) * BallPictureWidth +
                                            x * BallPictureWidth / device.width()];
            return qAlpha(source) ? source | 0xFF000000 : Black;
        };
        // A block's edge may fall a device pixel either way.
        const auto nearby = [&expected](int x, int y, QRgb shown) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (shown == expected(x + dx, y + dy)) return true;
            return false;
        };
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x)
                QVERIFY2(nearby(x, y, image.pixel(device.topLeft() + QPoint(x, y)) | 0xFF000000),
                         qPrintable(QStringLiteral("device pixel %1,%2 of the ball").arg(x).arg(y)));
    }
};

}  // namespace rallo

QTEST_MAIN(rallo::Form1FitTest)
#include "Form1FitTest.moc"
