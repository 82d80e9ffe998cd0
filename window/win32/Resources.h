// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Resource ids shared by the resource script and the code that loads them.
#pragma once

#define IDI_BALL 1
