// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The three state variables of the game, as both the stand-alone field and the
// window hold them: the ball's and the computer paddle's headings, empty until
// first set, and the score from 0.
#pragma once

#include <cstdint>

#include "game/Field.h"

namespace rallo {

class GameState {
public:
    BallHeading Direction() const { return direction; }
    void SetDirection(BallHeading value) { direction = value; }
    PaddleHeading PaddleDirection() const { return paddleDirection; }
    void SetPaddleDirection(PaddleHeading value) { paddleDirection = value; }
    std::int16_t Score() const { return score; }
    void SetScore(std::int16_t value) { score = value; }

private:
    BallHeading direction = BallHeading::Empty;
    PaddleHeading paddleDirection = PaddleHeading::Empty;
    std::int16_t score = 0;
};

}  // namespace rallo
