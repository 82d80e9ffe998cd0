// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "window/qt/ScreenScales.h"

#include <QGuiApplication>
#include <QScreen>

#include "text/ShownText.h"
#include "window/core/ErrorLine.h"
#include "window/core/Look.h"
#include "window/qt/QtEnvironment.h"

namespace rallo::qt {
namespace {

std::string Number(double value) { return QString::number(value, 'g', 6).toStdString(); }

constexpr char SetBy[] = " (set by QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI or the desktop)";

std::string Range(double least, double most) { return Number(least) + " to " + Number(most); }

std::string Named(const QScreen& screen) { return QuotedText(screen.name().toStdString()); }

}  // namespace

std::optional<std::string> RefusedScreenScale()
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const double ratio = screen->devicePixelRatio();
        if (!(ratio >= LeastScaleFactor && ratio <= MostScaleFactor))
            return ErrorLine("Qt scales the screen " + Named(*screen) + " by " + Number(ratio) +
                             ", but rallo takes a device pixel ratio from " + Range(LeastScaleFactor, MostScaleFactor) +
                             SetBy);
        // The font's dots per inch in device pixels, as the text is drawn.
        const double dotsPerInch = screen->logicalDotsPerInch() * ratio;
        const double least = LeastScaleFactor * LogicalDotsPerInch, most = MostScaleFactor * LogicalDotsPerInch;
        if (!(dotsPerInch >= least && dotsPerInch <= most))
            return ErrorLine("Qt gives the screen " + Named(*screen) + " fonts of " + Number(dotsPerInch) +
                             " dots per inch, but rallo takes " + Range(least, most) + SetBy);
    }
    return std::nullopt;
}

}  // namespace rallo::qt
