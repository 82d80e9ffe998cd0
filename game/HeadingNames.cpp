// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "game/HeadingNames.h"

#include <array>
#include <utility>

namespace rallo {
namespace {

constexpr std::array<std::pair<BallHeading, std::string_view>, 5> ballNames{{
    {BallHeading::Empty, ""},
    {BallHeading::UpLeft, "UpLeft"},
    {BallHeading::UpRight, "UpRight"},
    {BallHeading::DownLeft, "DownLeft"},
    {BallHeading::DownRight, "DownRight"},
}};

constexpr std::array<std::pair<PaddleHeading, std::string_view>, 3> paddleNames{{
    {PaddleHeading::Empty, ""},
    {PaddleHeading::Up, "Up"},
    {PaddleHeading::Down, "Down"},
}};

template <class Heading, std::size_t N>
std::string_view Find(const std::array<std::pair<Heading, std::string_view>, N>& names, Heading heading)
{
    for (const auto& [value, name] : names)
        if (value == heading) return name;
    return {};
}

template <class Heading, std::size_t N>
std::optional<Heading> Find(const std::array<std::pair<Heading, std::string_view>, N>& names, std::string_view wanted)
{
    for (const auto& [value, name] : names)
        if (name == wanted) return value;
    return std::nullopt;
}

}  // namespace

std::string_view NameOf(BallHeading heading) { return Find(ballNames, heading); }
std::string_view NameOf(PaddleHeading heading) { return Find(paddleNames, heading); }
std::optional<BallHeading> BallHeadingNamed(std::string_view name) { return Find(ballNames, name); }
std::optional<PaddleHeading> PaddleHeadingNamed(std::string_view name) { return Find(paddleNames, name); }

}  // namespace rallo
