// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// How the window looks, as every front end draws it: the background, the
// paddles' fill and outline, and the score label's colours, face, weight and
// size.
#pragma once

#include <cstdint>

namespace rallo {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// A colour of the user's colour scheme, by its role in the scheme. A front
// end on a platform with colour schemes draws the scheme's colour of that
// role; every other front end draws the colour's value in the standard
// scheme.
enum class SchemeRole : std::uint8_t { MenuText, WindowText };

struct SchemeColour {
    SchemeRole role;
    Rgb standard;
};

// The field's background: the menu-text colour, black.
inline constexpr SchemeColour Background{SchemeRole::MenuText, {0, 0, 0}};

// A paddle: its box filled light green inside a one-pixel outline in the
// window-text colour, black.
inline constexpr Rgb PaddleFill{128, 255, 128};
inline constexpr SchemeColour PaddleOutline{SchemeRole::WindowText, {0, 0, 0}};
inline constexpr int PaddleOutlinePixels = 1;

// The score label: blue text on black, opaque over its whole box.
inline constexpr Rgb LabelText{0, 0, 255};
inline constexpr Rgb LabelBackground{0, 0, 0};

// "MS Sans Serif" at 8.25 points, bold. Where the platform has no face of
// that name (anywhere but Windows), the fallback face, or the bold sans that
// stands in for it there. The fallback face is named here alone: the
// browser page's own text (window/web/Page.html.in) takes it from here too.
inline constexpr char LabelFace[] = "MS Sans Serif";
inline constexpr char LabelFallbackFace[] = "DejaVu Sans";
inline constexpr int LabelWeight = 700;

// The label's height in pixels at `dotsPerInch`: 11 at 96. A front end
// passes the dots per inch of the pixels it draws the caption in. Where the
// toolkit draws in logical pixels and scales them to the screen itself (as
// a browser's CSS pixels are), that is LogicalDotsPerInch, so that a scaled
// screen scales the label once; where the front end draws in the screen's
// own pixels, it is the screen's.
inline constexpr int LogicalDotsPerInch = 96;

constexpr int LabelPixels(int dotsPerInch)
{
    return (825 * dotsPerInch + 3600) / 7200;  // 8.25 points of 1/72 inch, rounded
}

static_assert(LabelPixels(LogicalDotsPerInch) == 11);

}  // namespace rallo
