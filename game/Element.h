// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// An element's geometry in field units, Left/Top being its top-left corner.
#pragma once

namespace rallo {

struct Element {
    float Left;
    float Top;
    float Width;
    float Height;
};

}  // namespace rallo
