// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The test page's hooks in the worker (TestPage.cpp), for the browser tests
// and the benchmark: they count each game timer's ticks (a firing after which
// the timer's deadline has moved on) and how late each came, keep the
// pointer's moves as the window got them and how long each took from the
// input to the end of its painting, and answer the page's questions
// (TestPageHooks.js) in their order among the other events: the window's
// state, and the size of the canvas the worker draws on.
(function () {
  'use strict';
  var epoch = function () { return performance.timeOrigin + performance.now(); };
  var record;
  var firstFrame = -1;  // when the first frame was painted once fitted to the page, ms since the epoch
  var input = -1;       // when the pointer move being handled was input
  var canvas = null;    // the OffscreenCanvas, where the worker draws
  var fitted = false;
  function reset() {
    record = { since: performance.now(), ticks: [0, 0], lateness: [[], []], tickTimes: [], moves: [], latency: [] };
  }
  reset();

  var answers = {
    reset: reset,
    figures: function () { return Object.assign({ now: performance.now() }, record); },
    state: function () {
      return { ballLeft: Module['_rallo_test_ball_left'](), paddleTop: Module['_rallo_test_paddle_top'](),
               paddleHeight: Module['_rallo_test_paddle_height'](), computerTop: Module['_rallo_test_computer_top'](),
               interval: Module['_rallo_test_interval'](), store: canvas && [canvas.width, canvas.height] };
    },
    firstFrame: function () { return firstFrame; },
    // Runs into a run-time error before the first tick: 1 a score
    // overflow, 2 a period overflow (whose "Slow Ball Down" the page picks).
    setUp: function (error) { Module['_rallo_test_set_up'](error); },
    // A fault of the program mid-game, which ends the worker unanswered.
    fault: function () { Module['_rallo_test_fault'](); }
  };

  var handlers = ralloWorker.handlers, pointer = handlers.pointer, fit = handlers.fit, settle = ralloWorker.settle;
  var end = ralloWorker.end, received = onmessage;
  onmessage = function (event) {
    if (event.data[0] === 'start') canvas = event.data[1];
    received(event);
  };
  handlers.test = function (id, name, args) { ralloWorker.post(['test', id, answers[name].apply(null, args)]); };
  // The page's hooks add when each move was input.
  handlers.pointer = function (ys, inputAt) {
    record.moves = record.moves.concat(ys);
    input = inputAt;
    pointer(ys);
  };
  handlers.fit = function (width, height) {
    fit(width, height);
    fitted = true;
  };
  ralloWorker.settle = function () {
    settle();
    if (firstFrame < 0 && fitted) firstFrame = epoch();
    if (input >= 0) record.latency.push(epoch() - input);
    input = -1;
  };
  // The state the error left, printed as the game ends.
  ralloWorker.end = function (status) {
    Module['_rallo_test_print_state']();
    end(status);
  };

  // Each firing of the platform timer, as the worker hands it to the window.
  var timerFired = ralloWorker.timerFired;
  ralloWorker.timerFired = function () {
    var now = performance.now(), deadlines = [Module['_rallo_test_deadline'](0), Module['_rallo_test_deadline'](1)];
    timerFired();
    for (var timer = 0; timer < 2; ++timer) {
      if (deadlines[timer] < 0 || Module['_rallo_test_deadline'](timer) === deadlines[timer]) continue;
      record.ticks[timer] += 1;
      record.lateness[timer].push(now - deadlines[timer]);
      if (timer === 0) record.tickTimes.push(performance.timeOrigin + now);
    }
  };
})();
