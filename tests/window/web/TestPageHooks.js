// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The test page's hooks on the page, for the browser tests and the benchmark:
// window.ralloTest asks the worker's hooks (TestWorkerHooks.js) for their
// figures and the window's state, each answer a promise; it blocks the page's
// main thread on demand; it adds to each pointer move when it was input; and
// the page runs into the run-time error its address names (#score, #period).
if (typeof document !== 'undefined') (function () {
  'use strict';
  var page = ralloPage, worker = page.worker, send = worker.postMessage.bind(worker);
  var asked = 0, waiting = {}, input = -1;

  window.ralloTest = {
    // The worker's answer to `name` (TestWorkerHooks.js), or null where no
    // answer comes within `timeout` ms (the worker ended).
    ask: function (name, args, timeout) {
      var id = ++asked;
      send(['test', id, name, args || []]);
      return new Promise(function (resolve) {
        waiting[id] = resolve;
        setTimeout(function () {
          delete waiting[id];
          resolve(null);
        }, timeout || 5000);
      });
    },
    // Busies the main thread for `ms` from its next task on; `blocked` then
    // holds when, in ms since the epoch.
    blocked: null,
    block: function (ms) {
      setTimeout(function () {
        var start = performance.now();
        while (performance.now() - start < ms) continue;
        ralloTest.blocked = [performance.timeOrigin + start, performance.timeOrigin + performance.now()];
      }, 0);
    }
  };

  page.handlers.test = function (id, answer) {
    if (!waiting[id]) return;
    waiting[id](answer);
    delete waiting[id];
  };

  ['pointerrawupdate', 'pointermove'].forEach(function (type) {
    addEventListener(type, function (event) { input = performance.timeOrigin + event.timeStamp; }, { capture: true });
  });
  worker.postMessage = function (message, transfer) {
    if (message[0] === 'pointer') message = message.concat([input]);
    send(message, transfer);
  };

  var error = { '#score': 1, '#period': 2 }[location.hash];
  if (!error) return;
  send(['test', 0, 'setUp', [error]]);
  if (error !== 2) return;
  var menu = page.handlers.menu;
  page.handlers.menu = function () {
    menu();
    var items = document.querySelectorAll('#cheats .item');
    for (var i = 0; i < items.length; ++i) {
      if (items[i].textContent !== 'Slow Ball Down') continue;
      // At the item's centre, as a person's pointer would be.
      var box = items[i].getBoundingClientRect();
      var at = { bubbles: true, clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 };
      items[i].dispatchEvent(new PointerEvent('pointermove', at));
      items[i].dispatchEvent(new PointerEvent('pointerup', at));
    }
  };
})();
