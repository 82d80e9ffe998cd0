// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The game window's side of the page, in the page's worker: it hands the
// page's messages to the window (window/web/Form1.cpp) in their order, one
// task each, fires the one platform timer, paints on the canvas the page
// handed over or records the drawing for the page, and passes on to the page
// (Page.js) what the window asks through PageLibrary.js. It decides nothing
// about the game.
var ralloWorker = (function () {
  'use strict';
  var painter = null;   // ralloDrawing on the OffscreenCanvas, or the recorder
  var recorded = null;  // the drawing owed to the page, where it draws
  var timer = 0, running = false, fitted = false, shown = false, painted = false;
  var waiting = [];  // the page's events before the window is up

  function post(message) { postMessage(message); }

  // The drawing as commands, for the page's own ralloDrawing.
  function recorder() {
    var methods = {};
    ['open', 'fit', 'picture', 'begin', 'end', 'fill', 'text', 'ball'].forEach(function (name) {
      methods[name] = function () { recorded.push([name].concat(Array.prototype.slice.call(arguments))); };
    });
    recorded = [];
    return methods;
  }

  // The end of every task: the window arms its timer and paints, and the
  // page gets what was drawn for it.
  function settle() {
    Module['_rallo_settle']();
    if (recorded && recorded.length) {
      post(['draw', recorded]);
      recorded = [];
    } else if (painted) {
      post(['painted']);
    }
    painted = false;
    if (fitted && !shown) {
      shown = true;
      post(['shown']);
    }
  }

  // After the end the window does nothing (it asks its core), and the page
  // soon ends this worker.
  function run(task) {
    task();
    api.settle();
  }

  function fired() {
    timer = 0;
    run(function () { api.timerFired(); });
  }

  // The page's events; each message is one task.
  var handlers = {
    pointer: function (ys) { for (var i = 0; i < ys.length; ++i) Module['_rallo_pointer_moved'](ys[i]); },
    button: function (button) { Module['_rallo_button_pressed'](button); },
    tap: function () { Module['_rallo_tapped'](); },
    key: function (key) { ccall('rallo_key_pressed', null, ['string'], [key]); },
    menuPointer: function (kind, entry, onMenu, overWindow, button, y) {
      Module['_rallo_menu_pointer']({ press: 0, move: 1, release: 2 }[kind], entry, onMenu ? 1 : 0, overWindow ? 1 : 0,
                                    button, y);
    },
    focus: function (focused) { Module['_rallo_focused'](focused ? 1 : 0); },
    visible: function (visible) { Module['_rallo_visible'](visible ? 1 : 0); },
    // The backing store's size in device pixels, for the canvas's place on
    // the page; the window shows once it has one.
    fit: function (width, height) {
      painter.fit(width, height);
      fitted = true;
      Module['_rallo_exposed']();
    },
    closed: function () { Module['_rallo_closed'](); }
  };

  function handle(message) {
    run(function () { handlers[message[0]].apply(null, message.slice(1)); });
  }

  // The page's first message: the canvas (an OffscreenCanvas, or nothing
  // where the page draws) and whether the page shows. The window starts
  // once it is here.
  onmessage = function (event) {
    var message = event.data;
    if (message[0] !== 'start') {
      if (running) handle(message);
      else waiting.push(message);
      return;
    }
    painter = message[1] ? ralloDrawing(message[1].getContext('2d', { alpha: false })) : recorder();
    waiting.push(['visible', message[2]]);
    removeRunDependency('page');
  };

  Module['preRun'] = [function () { addRunDependency('page'); }];
  Module['postRun'] = [function () {
    running = true;
    waiting.forEach(handle);
    waiting = [];
  }];
  Module['print'] = function (text) { post(['out', text]); };
  Module['printErr'] = function (text) { post(['err', text]); };

  var api = {
    handlers: handlers,
    settle: settle,
    post: post,
    timerFired: function () { Module['_rallo_timer_fired'](); },

    open: function (width, height, title, font, ball) {
      painter.open(width, height, font);
      painter.picture(ball);
      post(['open', width, height, title]);
    },
    addMenuEntry: function (separator, text) { post(['menuEntry', separator, text]); },

    // The one platform timer, replacing its earlier arming; off for a
    // negative wait.
    arm: function (wait) {
      clearTimeout(timer);
      timer = wait >= 0 ? setTimeout(fired, wait) : 0;
    },

    // The page stops everything and ends this worker.
    end: function (status) { post(['end', status]); },

    beginPaint: function (rects) { painter.begin(rects); },
    endPaint: function () {
      painter.end();
      painted = true;
    },
    fill: function (left, top, width, height, red, green, blue) {
      painter.fill(left, top, width, height, red, green, blue);
    },
    text: function (left, top, width, height, caption, red, green, blue) {
      painter.text(left, top, width, height, caption, red, green, blue);
    },
    ball: function (left, top) { painter.ball(left, top); }
  };
  return api;
})();
