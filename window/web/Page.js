// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The page around the game window. Its one script is both the page's and, from
// a Blob of its own text, the worker's that runs the window (Worker.js). The
// page keeps only the DOM: it hands the canvas to the worker, places it on the
// screen, forwards the pointer's y, the buttons, the keys, the focus and the
// visibility in their order, and pops up the Cheats menu, shows the error
// report and the end as the worker asks. It decides nothing about the game.
var ralloPage = (function () {
  'use strict';
  var EndMargin = 4;  // CSS pixels between the end control and the field or the screen's edge
  // A tap, as Chromium's own gesture detector has it: a touch that moves
  // less than 15 CSS pixels and lifts before a long press's 500 ms.
  var TapSlop = 15, TapTime = 500;
  var canvas, surface, notice, endControl, worker, drawing = null;
  var menu, backdrop, entries = [], highlighted = -1;
  var design = null;  // the window's client size, from the worker
  var field = { left: 0, top: 0, width: 0, height: 0 };  // the canvas on the page, in CSS pixels
  var store = { width: 0, height: 0 };  // its backing store, in device pixels
  var pointer = { x: 0, y: 0, touch: false };  // where the last press was
  var seenAt = null;  // where the pointer was at the last of its events the page passed on
  var held = null;  // the pointer the canvas or a finger's element holds: { id, element }
  var taps = {};  // the second fingers down, by pointer id: where and when each came
  var events = new AbortController();  // every listener, removed at the end
  var ended = false;  // told once, by the worker's end, or the worker failed
  var frameAsked = false;  // an animation frame asked for after the worker's paint
  var errors = [];  // the last lines the game wrote on its error output
  var touchScreen = null;  // whether a touch screen is among the pointers, as a media query

  function listen(target, type, handler, options) {
    target.addEventListener(type, handler, Object.assign({ signal: events.signal }, options));
  }

  function post(message) { if (!ended) worker.postMessage(message); }

  function ratio() { return window.devicePixelRatio || 1; }

  // A zoom, or a move to a screen of another resolution, changes the device
  // pixel ratio; each change is watched for anew at the ratio it brought.
  function watchRatio() {
    listen(matchMedia('(resolution: ' + ratio() + 'dppx)'), 'change', function () {
      layout();
      watchRatio();
    }, { once: true });
  }

  // The smallest whole number of CSS pixels that is a whole number of device
  // pixels: a canvas whose place and size are multiples of it is shown pixel
  // for pixel, never resampled.
  function pixelStep(ratio) {
    for (var step = 1; step <= 16; ++step)
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) return step;
    return 1;
  }

  function snap(length, step) { return Math.floor(length / step + 1e-7) * step; }

  // The largest size of the design's aspect within width x height, in whole
  // steps; with no touch screen, never above the design size, which it keeps
  // where it fits and is whole steps, as the desktop's window does (the
  // core's FitClient, window/core/WindowFit.h: both are held to one table).
  function fit(width, height, step, grow) {
    var scale = Math.min(width / design.width, height / design.height);
    if (!grow) scale = Math.min(scale, 1);
    return { width: Math.max(step, snap(design.width * scale, step)),
             height: Math.max(step, snap(design.height * scale, step)) };
  }

  function place(element, box) {
    element.style.left = box.left + 'px';
    element.style.top = box.top + 'px';
    if (box.width === undefined) return;
    element.style.width = box.width + 'px';
    element.style.height = box.height + 'px';
  }

  // The field fitted to the page and centred; on a touch screen the end
  // control stands at its top-right corner, in a strip to its right or above
  // it, whichever leaves the field larger. The worker gets the backing
  // store's size in device pixels.
  function layout() {
    if (!design) return;
    var step = pixelStep(ratio()), touch = touchScreen.matches;
    var width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    endControl.hidden = !touch || ended;
    function strip(length) { return length && Math.ceil((length + 2 * EndMargin) / step) * step; }
    var right = strip(endControl.offsetWidth), top = strip(endControl.offsetHeight);  // none where hidden
    var beside = fit(width - right, height, step, touch), above = fit(width, height - top, step, touch);
    if (above.width > beside.width) right = 0;
    else top = 0;
    var size = right ? beside : above;
    field = { left: snap((width - right - size.width) / 2, step), top: top + snap((height - top - size.height) / 2, step),
              width: size.width, height: size.height };
    place(canvas, field);
    place(notice, field);
    place(endControl, right ? { left: field.left + field.width + EndMargin, top: field.top }
                            : { left: field.left + field.width - endControl.offsetWidth,
                                top: field.top - EndMargin - endControl.offsetHeight });
    var deviceWidth = Math.round(field.width * ratio()), deviceHeight = Math.round(field.height * ratio());
    if (deviceWidth === store.width && deviceHeight === store.height) return;
    store = { width: deviceWidth, height: deviceHeight };
    post(['fit', deviceWidth, deviceHeight]);
  }

  // The pointer's y in the window's own pixels.
  function windowY(event) { return (event.clientY - field.top) * design.height / field.height; }

  // Every move since the last event, in order, also those the browser merged
  // while the page was busy.
  function moves(event) {
    var all = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    return (all.length ? all : [event]).map(windowY);
  }

  // Chromium sends boundary events (pointerenter, pointerleave), late, where
  // the layout changes under a pointer at rest: the menu shown or hidden there.
  // Such an event where the pointer already was is no move; it is dropped, as
  // a platform sends no move without motion.
  function moved(event) {
    var still = seenAt && event.clientX === seenAt.x && event.clientY === seenAt.y;
    seenAt = { x: event.clientX, y: event.clientY };
    return !still;
  }

  function pressed(event, element) {
    pointer = { x: event.clientX, y: event.clientY, touch: event.pointerType === 'touch' };
    held = { id: event.pointerId, element: element };
  }

  // The Cheats menu shows what the worker's menu cursor holds; while it is
  // shown the pointer's presses, moves and releases anywhere on the page go
  // to the worker with where they are, and the cursor there decides.
  function openMenu() {
    // The menu has the pointer now, and every finger.
    if (held && held.element.hasPointerCapture(held.id)) held.element.releasePointerCapture(held.id);
    highlight(-1);
    menu.classList.toggle('touch', pointer.touch || touchScreen.matches);
    backdrop.hidden = false;
    // At the pointer, turned to the left or upward where it would leave the page.
    var width = menu.offsetWidth, height = menu.offsetHeight;
    var x = pointer.x + width <= innerWidth ? pointer.x : Math.max(0, pointer.x - width);
    var y = pointer.y + height <= innerHeight ? pointer.y : Math.max(0, pointer.y - height);
    place(menu, { left: x, top: y });
  }

  function closeMenu() {
    backdrop.hidden = true;
    highlight(-1);
  }

  function highlight(index) {
    if (highlighted >= 0) entries[highlighted].classList.remove('highlighted');
    highlighted = index;
    if (index >= 0) entries[index].classList.add('highlighted');
  }

  function entryUnder(event) {
    for (var i = 0; i < entries.length; ++i)
      if (entries[i].contains(event.target)) return i;
    return -1;
  }

  // What the worker asks of the page.
  var handlers = {
    open: function (width, height, title) {
      document.title = title;
      design = { width: width, height: height };
      layout();
    },

    // The entries in the order of the window's menu, whose indexes the
    // worker and the page exchange.
    menuEntry: function (separator, text) {
      var element = document.createElement('div');
      element.className = separator ? 'separator' : 'item';
      element.setAttribute('role', separator ? 'separator' : 'menuitem');
      if (!separator) element.textContent = text;
      menu.appendChild(element);
      entries.push(element);
    },

    // The worker's drawing, where the page draws it.
    draw: function (commands) {
      for (var i = 0; i < commands.length; ++i) drawing[commands[i][0]].apply(null, commands[i].slice(1));
    },

    // A frame the worker painted on its canvas. WebKit puts it on the
    // screen only when the page renders too (with the pointer resting it
    // stops showing them within seconds), so the page asks for one
    // animation frame after each paint: rendering then goes on while the
    // worker paints, and stops with it.
    painted: function () {
      if (frameAsked) return;
      frameAsked = true;
      requestAnimationFrame(function () { frameAsked = false; });
    },

    shown: function () { page.shown = true; },
    menu: openMenu,
    highlight: highlight,
    closeMenu: closeMenu,

    report: function (title, message) {
      var dialog = document.getElementById('report');
      dialog.querySelector('.title').textContent = title;
      dialog.querySelector('.text').textContent = message;
      dialog.showModal();
    },

    // A page cannot close its own tab: it stops everything and says that
    // the game is over. The status is left for the tests.
    end: function (status) {
      stop();
      window.ralloStatus = status;
    },

    out: function (text) { console.log(text); },
    err: function (text) {
      errors = errors.slice(-3).concat([text]);
      console.error(text);
    }
  };

  function stop() {
    ended = true;
    events.abort();
    closeMenu();
    worker.terminate();
    endControl.hidden = true;
    notice.hidden = false;
  }

  // The worker failed: the program crashed (a fault of its own ends it as
  // an abort does, after a line saying what it was) or never started (a
  // browser without WebAssembly). The page stops as at the end, shows the
  // game's last lines of error output or else the browser's message, and
  // leaves no status: the game did not end.
  function failed(event) {
    if (ended) return;
    stop();
    notice.querySelector('h1').textContent = 'Rallo stopped';
    var reason = notice.querySelector('p');
    reason.textContent = errors.join('\n') || event.message || 'the game could not run';
    reason.hidden = false;
  }

  // A pointer's events, those of its kind, once the window has opened and
  // the field is on the screen: before that there is nothing to steer.
  function ofKind(touch, handler) {
    return function (event) { if (design && (event.pointerType === 'touch') === touch) handler(event); };
  }

  // The mouse (or a pen) over the canvas, as over the desktop's window.
  function forwardMouse(move) {
    function mouse(handler) { return ofKind(false, handler); }
    listen(canvas, move, mouse(function (event) {
      moved(event);
      post(['pointer', moves(event)]);
    }));
    listen(canvas, 'pointerenter', mouse(function (event) { if (moved(event)) post(['pointer', [windowY(event)]]); }));
    listen(canvas, 'pointerdown', mouse(function (event) {
      moved(event);
      pressed(event, canvas);
      // The pointer stays the window's while a button is held, also outside it.
      canvas.setPointerCapture(event.pointerId);
      post(['button', event.button]);
    }));
    listen(canvas, 'mousedown', function (event) { if (event.button === 1) event.preventDefault(); });  // no autoscroll
  }

  // A touch screen: the first finger anywhere on the page steers, as the
  // mouse over the window, and presses as the main button; a tap of any
  // finger after it goes to the worker as a tap, at that finger, where the
  // menu's cursor says what it means. A finger that rests, however long, is
  // no tap.
  function forwardTouch(move) {
    function touch(handler) { return ofKind(true, handler); }
    listen(surface, 'pointerdown', touch(function (event) {
      if (!event.isPrimary) {
        taps[event.pointerId] = { x: event.clientX, y: event.clientY, at: event.timeStamp };
        return;
      }
      pressed(event, event.target);
      post(['pointer', [windowY(event)]]);
      post(['button', 0]);
    }));
    listen(surface, move, touch(function (event) {
      var tap = taps[event.pointerId];
      if (event.isPrimary) post(['pointer', moves(event)]);
      else if (tap && Math.hypot(event.clientX - tap.x, event.clientY - tap.y) >= TapSlop) delete taps[event.pointerId];
    }));
    listen(surface, 'pointerup', touch(function (event) {
      var tap = taps[event.pointerId];
      delete taps[event.pointerId];
      if (!tap || event.timeStamp - tap.at >= TapTime || Math.hypot(event.clientX - tap.x, event.clientY - tap.y) >= TapSlop)
        return;
      pointer = { x: tap.x, y: tap.y, touch: true };
      post(['tap']);
    }));
    listen(surface, 'pointercancel', function (event) { delete taps[event.pointerId]; });
  }

  function forwardEvents() {
    // The pointer's moves as each comes where the browser tells
    // (pointerrawupdate), not at its next frame.
    var move = 'onpointerrawupdate' in window ? 'pointerrawupdate' : 'pointermove';
    forwardMouse(move);
    forwardTouch(move);
    listen(endControl, 'click', function () { post(['closed']); });
    listen(window, 'keydown', function (event) {
      event.preventDefault();
      post(['key', event.key]);
    }, { capture: true });
    listen(window, 'focus', function () { post(['focus', true]); });
    listen(window, 'blur', function () { post(['focus', false]); });
    listen(document, 'visibilitychange', function () { post(['visible', document.visibilityState === 'visible']); });
    listen(window, 'pagehide', function () { post(['closed']); });
    watchRatio();

    // Where the menu is shown, each event of the pointer with where it is:
    // the entry under it, whether on the menu, and whether over the window
    // (a finger there is the menu's). The worker may have closed the menu
    // already, before the page has heard; its cursor knows.
    function reportMenu(kind) {
      return function (event) {
        if (!moved(event) && kind === 'move') return;
        var overWindow = event.pointerType !== 'touch' && event.clientX >= field.left &&
          event.clientX < field.left + field.width && event.clientY >= field.top &&
          event.clientY < field.top + field.height;
        if (kind === 'press') {
          if (overWindow) pressed(event, backdrop);
          // A finger is the menu's wherever it goes, as the mouse is, not the
          // entry's it came down on.
          if (event.target.hasPointerCapture(event.pointerId)) event.target.releasePointerCapture(event.pointerId);
        }
        post(['menuPointer', kind, entryUnder(event), menu.contains(event.target), overWindow, event.button,
              windowY(event)]);
      };
    }
    listen(backdrop, 'pointerdown', reportMenu('press'));
    listen(backdrop, 'pointermove', reportMenu('move'));
    listen(backdrop, 'pointerleave', reportMenu('move'));
    listen(backdrop, 'pointerup', reportMenu('release'));
  }

  // Starts the worker from the script's own text. The canvas is the
  // worker's where the browser can hand it over; elsewhere the page draws
  // what the worker sends. A page that a web host serves with its manifest
  // keeps itself for offline play through its service worker.
  function start(source) {
    canvas = document.getElementById('field');
    surface = document.getElementById('surface');
    notice = document.getElementById('ended');
    endControl = document.getElementById('end');
    menu = document.getElementById('cheats');
    backdrop = document.getElementById('cheats-backdrop');
    touchScreen = matchMedia('(any-pointer: coarse)');
    document.getElementById('again').addEventListener('click', function () { location.reload(); });
    // The field is the window's, also once the game is over: a right click
    // there opens no browser menu.
    document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    // Refitted also once the game is over, for the notice.
    addEventListener('resize', layout);
    touchScreen.addEventListener('change', layout);
    worker = page.worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.onmessage = function (event) {
      if (!ended) handlers[event.data[0]].apply(null, event.data.slice(1));
    };
    worker.onerror = failed;
    var offscreen = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : null;
    if (!offscreen) drawing = ralloDrawing(canvas.getContext('2d', { alpha: false }));
    worker.postMessage(['start', offscreen, document.visibilityState === 'visible'], offscreen ? [offscreen] : []);
    forwardEvents();
    if (document.querySelector('link[rel=manifest]') && 'serviceWorker' in navigator)
      navigator.serviceWorker.register('service-worker.js').catch(function (error) {
        console.warn('Rallo will not play offline: ' + error.message);
      });
  }

  var page = { shown: false, worker: null, start: start, handlers: handlers };
  return page;
})();

if (typeof document === 'undefined') Rallo();
else ralloPage.start(document.currentScript.textContent);
