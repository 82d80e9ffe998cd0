// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The rules' cost per call on the stand-alone field, and what the field
// interface costs against the same ball steps on plain floats.
#include <benchmark/benchmark.h>

#include <array>

#include "game/MoveBall.h"
#include "game/MoveComputerPaddle.h"
#include "game/StandaloneField.h"
#include "game/StartRally.h"

namespace rallo {
namespace {

// A field where the ball bounces for ever and nobody scores: both paddles
// cover the whole height.
StandaloneField BouncingField()
{
    StandaloneField field;
    for (const auto paddle : {ShapeName::Shape2, ShapeName::Shape3}) {
        field.SetTop(paddle, -1000.0f);
        field.SetHeight(paddle, 3000.0f);
    }
    field.SetDirection(BallHeading::DownRight);
    return field;
}

void BM_MoveBall(benchmark::State& state)
{
    StandaloneField field = BouncingField();
    for (auto _ : state) {
        MoveBall(field);
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_MoveBall);

// The same twelve steps written on plain floats, with no field in between.
struct PlainBall {
    float left = 57.425003f, top = 55.59004f, width = 165.74944f, height = 135.50072f;
    float paddleTop = -1000.0f, paddleHeight = 3000.0f;
    BallHeading direction = BallHeading::DownRight;
    int score = 0;

    bool Missed() const { return top < paddleTop || top > paddleTop + paddleHeight; }

    void Step()
    {
        using enum BallHeading;
        if (direction == UpLeft) {
            top -= 3;
            left -= 3;
        }
        if (direction == UpRight) {
            top -= 3;
            left += 3;
        }
        if (direction == DownLeft) {
            top += 3;
            left -= 3;
        }
        if (direction == DownRight) {
            top += 3;
            left += 3;
        }
        if (left > width - 5 && direction == DownRight) {
            direction = DownLeft;
            if (Missed()) ++score;
        }
        if (left > width - 5 && direction == UpRight) {
            direction = UpLeft;
            if (Missed()) ++score;
        }
        if (left < 0 && direction == DownLeft) {
            direction = DownRight;
            if (Missed()) --score;
        }
        if (left < 0 && direction == UpLeft) {
            direction = UpRight;
            if (Missed()) --score;
        }
        if (top > height - 12 && direction == DownRight) direction = UpRight;
        if (top > height - 12 && direction == DownLeft) direction = UpLeft;
        if (direction == UpRight && top < 0) direction = DownRight;
        if (direction == UpLeft && top < 0) direction = DownLeft;
    }
};

void BM_MoveBallPlainFloats(benchmark::State& state)
{
    PlainBall ball;
    for (auto _ : state) {
        ball.Step();
        benchmark::DoNotOptimize(ball);
    }
}
BENCHMARK(BM_MoveBallPlainFloats);

void BM_MoveComputerPaddle(benchmark::State& state)
{
    StandaloneField field;
    field.SetPaddleDirection(PaddleHeading::Down);
    for (auto _ : state) {
        MoveComputerPaddle(field);
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_MoveComputerPaddle);

void BM_StartRally(benchmark::State& state)
{
    StandaloneField field;
    ClockRandom random;
    for (auto _ : state) {
        StartRally(field, random);
        benchmark::DoNotOptimize(field);
    }
}
BENCHMARK(BM_StartRally);

}  // namespace
}  // namespace rallo

BENCHMARK_MAIN();
