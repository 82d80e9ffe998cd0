# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The end-to-end harness: scenarios, the driver interface, the drivers."""
