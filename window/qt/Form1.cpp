// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/Form1.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <vector>

#include "window/core/BallPicture.h"
#include "window/core/DevicePixels.h"
#include "window/core/Look.h"
#include "window/core/MouseButton.h"
#include "window/core/Painter.h"
#include "window/core/Program.h"
#include "window/core/WindowFit.h"

namespace rallo::qt {
namespace {

QColor ToQColor(Rgb colour) { return {colour.red, colour.green, colour.blue}; }

QRect ToQRect(const PixelRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// A table of pixels as the core gives them, whose layout is Qt's ARGB32.
QImage ArgbImage(const std::uint32_t* pixels, int width, int height)
{
    return {reinterpret_cast<const uchar*>(pixels), width, height, QImage::Format_ARGB32};
}

// The design's face where it exists, else the fallback face, named outright
// to spare the font matcher a search. Qt scales logical pixels itself.
QFont LabelFont()
{
    const QString designFace = QString::fromLatin1(LabelFace);
    QFont font(QFontDatabase::hasFamily(designFace) ? designFace : QString::fromLatin1(LabelFallbackFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(LabelPixels(LogicalDotsPerInch));  // at the design size; Refit scales it
    font.setWeight(static_cast<QFont::Weight>(LabelWeight));
    return font;
}

// The core's drawing on the widget's painter.
class WidgetPainter final : public Painter {
public:
    WidgetPainter(QPainter& painter, const QFont& font) : painter(painter), font(font) {}

    void Fill(const PixelRect& rect, Rgb colour) override { painter.fillRect(ToQRect(rect), ToQColor(colour)); }
    void Fill(const PixelRect& rect, SchemeColour colour) override { Fill(rect, colour.standard); }

    void Caption(const PixelRect& box, std::string_view caption) override
    {
        painter.setFont(font);
        painter.setPen(ToQColor(LabelText));
        painter.drawText(ToQRect(box), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    }

    // Drawn on whole device pixels, as the core places them: Qt's own
    // scaling of a picture at a fractional ratio depends on the part being
    // repainted, and leaves a partial repaint differing from a full one.
    void Ball(const PixelRect& box) override
    {
        const double ratio = painter.device()->devicePixelRatioF();
        const DeviceBall placed = BallOnDevicePixels(box, ratio);
        QImage picture = ArgbImage(placed.pixels.data(), placed.device.width, placed.device.height);
        picture.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(placed.device.left / ratio, placed.device.top / ratio), picture);
    }

private:
    QPainter& painter;
    const QFont& font;
};

int MouseButtonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

}  // namespace

Form1::Form1(const Clock& clock, RandomSource& random, std::function<void(int)> ending)
    : ending(std::move(ending)),
      core(*this, clock, random),
      labelFont(LabelFont()),
      cheats(QString::fromUtf8(CheatsMenuTitle.data(), static_cast<qsizetype>(CheatsMenuTitle.size())))
{
    setWindowTitle(QString::fromLatin1(ProgramName));
    setWindowIcon(QIcon(QPixmap::fromImage(ArgbImage(BallPicture.data(), BallPictureWidth, BallPictureHeight))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Refit();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The core ends the program, with its own status, on every way out,
    // closing the window included; Qt is not to end it on its own.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    for (const MenuEntry& entry : CheatsMenu) {
        if (entry.separator) {
            cheats.addSeparator();
            continue;
        }
        const CheatsItem item = entry.item;
        cheats.addAction(QString::fromUtf8(entry.text.data(), static_cast<int>(entry.text.size())), this,
                         [this, item] { core.MenuChosen(item); });
    }

    core.Created();
}

// Key presses are taken here, before QWidget::event can spend Tab or Backtab
// on moving the focus.
bool Form1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: core.KeyPressed(); return true;
    case QEvent::WindowActivate: core.Activated(); break;
    case QEvent::WindowDeactivate: core.Deactivated(); break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange: Refit(); break;
#endif
    default: break;
    }
    return QWidget::event(event);
}

// The window takes the keyboard focus itself when it is shown, also where no
// window manager would give it one.
void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connect(windowHandle(), &QWindow::screenChanged, this, &Form1::FollowScreen, Qt::UniqueConnection);
    FollowScreen(screen());
    activateWindow();
    core.Shown();
}

// Qt clips the painter to the region it asks for, which may be several
// rectangles: the core paints them as one dirty area.
void Form1::paintEvent(QPaintEvent* event)
{
    std::vector<PixelRect> dirty;
    for (const QRect& part : event->region()) dirty.push_back({part.x(), part.y(), part.width(), part.height()});
    QPainter painter(this);
    WidgetPainter widget(painter, labelFont);
    core.Paint(widget, dirty);
}

// A QBasicTimer repeats: each is stopped as it fires, so that it fires once
// for each arming, and the core arms it again.
void Form1::timerEvent(QTimerEvent* event)
{
    for (const TimerName name : {TimerName::Timer1, TimerName::Timer2}) {
        if (event->timerId() != Platform(name).timerId()) continue;
        Platform(name).stop();
        core.TimerFired(name);
        return;
    }
    QWidget::timerEvent(event);
}

// A pointer that arrives over the client without moving there (warped, a pen
// coming into range, the window appearing under it) is first seen on
// entering: on Wayland no motion follows until it moves again.
void Form1::enterEvent(QEnterEvent* event) { core.MouseMoved(event->position().y()); }

void Form1::mouseMoveEvent(QMouseEvent* event) { core.MouseMoved(event->position().y()); }

void Form1::mousePressEvent(QMouseEvent* event)
{
    pointer = event->globalPosition().toPoint();
    core.MousePressed(MouseButtonValue(event->button()));
}

// The close is the core's to decide: the window stays until EndProgram ends
// the process.
void Form1::closeEvent(QCloseEvent* event)
{
    event->ignore();
    core.Closed();
}

// The window system tells the frame once the window is framed, which moves
// it; only a change of what the window was fitted to refits it.
void Form1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Refit();
}

// The window fits the screen it is on, and again as panels come or go
// there: only that screen's, as it may go to another. Before 6.6 Qt sends
// the window no event where the screen's scale changes; its dots per inch
// change with it.
void Form1::FollowScreen(QScreen* on)
{
    if (followed) disconnect(followed, nullptr, this, nullptr);
    followed = on;
    if (on != nullptr) {
        connect(on, &QScreen::availableGeometryChanged, this, &Form1::Refit);
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
        connect(on, &QScreen::logicalDotsPerInchChanged, this, &Form1::Refit);
        connect(on, &QScreen::physicalDotsPerInchChanged, this, &Form1::Refit);
#endif
    }
    Refit();
}

// The core's fit for the screen the window is on, in the screen's device
// pixels: the client's size, the label's with it, and where a window that
// had to shrink goes. Qt keeps a screen's corner where its device pixels
// put it and counts logical pixels from there, so the area is given in
// device pixels from that corner: a place the core puts on whole steps of
// them is whole device pixels, wherever the area's own edge falls.
void Form1::Refit()
{
    const QScreen* on = screen();
    if (on == nullptr) return;
    const double ratio = on->devicePixelRatio();
    const auto device = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    const auto logical = [ratio](int device) { return static_cast<int>(std::lround(device / ratio)); };
    const QPoint corner = on->geometry().topLeft();
    const QRect area = on->availableGeometry();
    const QPoint from = area.topLeft() - corner;
    const QRect outer = frameGeometry(), inner = geometry();
    const QMargins frame(device(inner.left() - outer.left()), device(inner.top() - outer.top()),
                         device(outer.right() - inner.right()), device(outer.bottom() - inner.bottom()));
    const FittedTo now{area, ratio, frame};
    if (now == fittedTo) return;
    fittedTo = now;
    const WindowFit fit = FitWindow({device(from.x()), device(from.y()), device(area.width()), device(area.height())},
                                    ratio, {frame.left(), frame.top(), frame.right(), frame.bottom()});
    setFixedSize(fit.client.width, fit.client.height);
    labelFont.setPixelSize(LabelPixels(FittedDotsPerInch(LogicalDotsPerInch, fit.client)));
    if (fit.place) move(corner + QPoint(logical(fit.place->left), logical(fit.place->top)));
    update();
}

ClientSize Form1::ClientArea() const { return {width(), height()}; }

// At a fractional ratio a device pixel may straddle the rectangle's edge:
// the repaint covers it whole.
void Form1::Invalidate(const PixelRect& rect) { update(ToQRect(DeviceCovering(rect, devicePixelRatioF()))); }

QBasicTimer& Form1::Platform(TimerName name) { return name == TimerName::Timer1 ? timer1 : timer2; }

// Arms the platform timer for the game timer's next deadline, once
// (timerEvent stops it as it fires); the game timer itself decides whether
// a tick is due when it fires.
void Form1::Rearm(TimerName name)
{
    QBasicTimer& platform = Platform(name);
    if (const auto wait = core.Timer(name).MillisecondsToDeadline())
        platform.start(*wait, Qt::PreciseTimer, this);
    else
        platform.stop();
}

void Form1::ShowCheatsMenu() { cheats.popup(pointer); }

void Form1::ReportRunTimeError(const std::string& text)
{
    QMessageBox::critical(this, QString::fromLatin1(ProgramName), QString::fromStdString(text));
}

void Form1::EndProgram(int status) { ending(status); }

}  // namespace rallo::qt
