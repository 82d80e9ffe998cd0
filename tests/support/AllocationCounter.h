// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Counts every allocation made through operator new in a program that links
// this library (it replaces the global operator new and delete in every form,
// plain, array, nothrow and aligned), for the figures and tests about
// allocations per tick.
#pragma once

#include <cstdint>

namespace rallo::test {

// Allocations made by operator new so far in this process.
std::uint64_t Allocations();

}  // namespace rallo::test
