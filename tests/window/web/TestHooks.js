// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The test page's hooks (TestPage.cpp), for the browser tests and the
// benchmark: window.ralloTest counts each game timer's ticks (a firing after
// which the timer's deadline has moved on) and how late each came, and the
// page runs into the run-time error its address names (#score, #period).
var ralloTest = window.ralloTest = {
  ticks: [0, 0],
  lateness: [[], []],  // ms from each tick's deadline to its firing
  firstFrame: -1,      // performance.now() when the first frame was painted
  interval: function () { return Module['_rallo_test_interval'](); },
  ballLeft: function () { return Module['_rallo_test_ball_left'](); },
  paddleTop: function () { return Module['_rallo_test_paddle_top'](); },
  reset: function () { this.ticks = [0, 0]; this.lateness = [[], []]; }
};

Module['onRuntimeInitialized'] = function () {
  // The exports themselves: Module's own entries replace themselves on their
  // first call.
  var fired = Module['asm']['rallo_timer_fired'], paint = Module['asm']['rallo_paint'], end = ralloPage.end;
  Module['_rallo_timer_fired'] = function (timer) {
    var deadline = Module['_rallo_test_deadline'](timer), now = performance.now();
    fired(timer);
    if (deadline >= 0 && Module['_rallo_test_deadline'](timer) !== deadline) {
      ralloTest.ticks[timer] += 1;
      ralloTest.lateness[timer].push(now - deadline);
    }
  };
  Module['_rallo_paint'] = function (left, top, width, height) {
    if (ralloTest.firstFrame < 0) ralloTest.firstFrame = performance.now();
    paint(left, top, width, height);
  };
  ralloPage.end = function (status) {
    end(status);
    Module['_rallo_test_print_state']();
  };
};

Module['postRun'] = [function () {
  var error = { '#score': 1, '#period': 2 }[location.hash];
  if (!error) return;
  Module['_rallo_test_set_up'](error);
  if (error !== 2) return;
  var items = document.querySelectorAll('#cheats .item');
  for (var i = 0; i < items.length; ++i) {
    if (items[i].textContent !== 'Slow Ball Down') continue;
    items[i].dispatchEvent(new PointerEvent('pointermove', { bubbles: true }));
    items[i].dispatchEvent(new PointerEvent('pointerup', { bubbles: true }));
  }
}];
