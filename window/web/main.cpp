// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// Rallo in a web page: creates the game window and shows it. The page's
// events run it from then on; main returns and the runtime stays.
#include "window/web/Form1.h"

int main()
{
    static const rallo::SteadyClock clock;
    static const rallo::web::PageSeedClock seeds;
    static rallo::ClockRandom random(seeds);
    static rallo::web::Form1 form(clock, random);
    form.Show();
    return 0;
}
