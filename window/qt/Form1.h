// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window on Qt 6: the play field drawn in a fixed client area, its
// timers on Qt's precise timers, and the platform's events handed to its core.
#pragma once

#include <QBasicTimer>
#include <QFont>
#include <QMargins>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

#include "window/core/FrontEnd.h"
#include "window/core/WindowCore.h"

namespace rallo::qt {

class Form1 final : public QWidget, private FrontEnd {
public:
    // `ending` is called with the status as soon as the game has decided to
    // end and ends the process: the program's, and its error-exit program's,
    // is EndNow (window/core/EndNow.h); the window's tests record the status
    // instead.
    Form1(const Clock& clock, RandomSource& random, std::function<void(int)> ending);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class Form1TestAccess;

    ClientSize ClientArea() const override;
    void Invalidate(const PixelRect& rect) override;
    void Rearm(TimerName name) override;
    void ShowCheatsMenu() override;
    void ReportRunTimeError(const std::string& text) override;
    void EndProgram(int status) override;

    QBasicTimer& Platform(TimerName name);
    void FollowScreen(QScreen* on);
    void Refit();

    std::function<void(int)> ending;
    WindowCore core;
    QFont labelFont;
    // The Cheats pop-up. It has no parent widget, so that showing the window
    // does not polish it; it opens at the pointer all the same.
    QMenu cheats;
    QPoint pointer;  // where the last button press was, for the pop-up
    QBasicTimer timer1;
    QBasicTimer timer2;
    QPointer<QScreen> followed;  // the screen whose changes refit the window
    // What the window was last fitted to: its screen's available area and
    // scale, and the frame, in device pixels.
    struct FittedTo {
        QRect area;
        double ratio = 0;
        QMargins frame;
        bool operator==(const FittedTo&) const = default;
    } fittedTo;
};

}  // namespace rallo::qt
