# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What speaks to a platform, for the drivers and the benchmarks: X, sway,
the Wayland wire, chromium."""
