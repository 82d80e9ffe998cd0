// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The text names of the headings, as the game state spells them.
#pragma once

#include <optional>
#include <string_view>

#include "game/Field.h"

namespace rallo {

std::string_view NameOf(BallHeading heading);
std::string_view NameOf(PaddleHeading heading);
std::optional<BallHeading> BallHeadingNamed(std::string_view name);
std::optional<PaddleHeading> PaddleHeadingNamed(std::string_view name);

}  // namespace rallo
