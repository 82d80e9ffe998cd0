// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The page around the game window. Its one script is both the page's and, from
// a Blob of its own text, the worker's that runs the window (Worker.js). The
// page keeps only the DOM: it hands the canvas to the worker, forwards the
// pointer's y, the buttons, the keys, the focus and the visibility in their
// order, and pops up the Cheats menu, shows the error report and the end as
// the worker asks. It decides nothing about the game.
var ralloPage = (function () {
  'use strict';
  var canvas, worker, drawing = null;
  var menu, backdrop, entries = [], highlighted = -1, pointed = -1;
  var pointer = { x: 0, y: 0, id: -1 };
  var events = new AbortController();  // every listener, removed at the end
  var ended = false;

  function listen(target, type, handler, options) {
    target.addEventListener(type, handler, Object.assign({ signal: events.signal }, options));
  }

  function post(message) { if (!ended) worker.postMessage(message); }

  function ratio() { return window.devicePixelRatio || 1; }

  // A zoom, or a move to a screen of another resolution, changes the device
  // pixel ratio; each change is watched for anew at the ratio it brought.
  function watchRatio() {
    listen(matchMedia('(resolution: ' + ratio() + 'dppx)'), 'change', function () {
      post(['ratio', ratio()]);
      watchRatio();
    }, { once: true });
  }

  function positionY(event) { return event.clientY - canvas.getBoundingClientRect().top; }

  // The Cheats menu shows what the worker's menu cursor holds; the pointer
  // over it, its release there and a press outside it go to the worker.
  function openMenu() {
    pointed = -1;
    if (pointer.id >= 0 && canvas.hasPointerCapture(pointer.id)) canvas.releasePointerCapture(pointer.id);
    highlight(-1);
    backdrop.hidden = false;
    // At the pointer, turned to the left or upward where it would leave the page.
    var width = menu.offsetWidth, height = menu.offsetHeight;
    var x = pointer.x + width <= innerWidth ? pointer.x : Math.max(0, pointer.x - width);
    var y = pointer.y + height <= innerHeight ? pointer.y : Math.max(0, pointer.y - height);
    menu.style.left = x + 'px';
    menu.style.top = y + 'px';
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
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      var notice = document.getElementById('ended');
      notice.style.width = width + 'px';
      notice.style.height = height + 'px';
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
      ended = true;
      events.abort();
      closeMenu();
      worker.terminate();
      document.getElementById('ended').hidden = false;
      window.ralloStatus = status;
    },

    out: function (text) { console.log(text); },
    err: function (text) { console.error(text); }
  };

  function forwardEvents() {
    // Every move since the last event, in order, also those the browser
    // merged while the page was busy; as each comes where the browser tells
    // (pointerrawupdate), not at its next frame.
    listen(canvas, 'onpointerrawupdate' in window ? 'pointerrawupdate' : 'pointermove', function (event) {
      var moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
      if (!moves.length) moves = [event];
      post(['pointer', moves.map(positionY)]);
    });
    listen(canvas, 'pointerenter', function (event) { post(['pointer', [positionY(event)]]); });
    listen(canvas, 'pointerdown', function (event) {
      pointer = { x: event.clientX, y: event.clientY, id: event.pointerId };
      // The pointer stays the window's while a button is held, also outside it.
      canvas.setPointerCapture(event.pointerId);
      post(['button', event.button]);
    });
    listen(canvas, 'mousedown', function (event) { if (event.button === 1) event.preventDefault(); });  // no autoscroll
    listen(document, 'contextmenu', function (event) { event.preventDefault(); });
    listen(window, 'keydown', function (event) {
      event.preventDefault();
      post(['key', event.key]);
    }, { capture: true });
    listen(window, 'focus', function () { post(['focus', true]); });
    listen(window, 'blur', function () { post(['focus', false]); });
    listen(document, 'visibilitychange', function () { post(['visible', document.visibilityState === 'visible']); });
    listen(window, 'pagehide', function () { post(['closed']); });
    watchRatio();

    function point(index) {
      if (index === pointed) return;
      pointed = index;
      post(['point', index]);
    }
    listen(backdrop, 'pointerdown', function (event) { if (!menu.contains(event.target)) post(['dismiss']); });
    listen(menu, 'pointermove', function (event) { point(entryUnder(event)); });
    listen(menu, 'pointerleave', function () { point(-1); });
    listen(menu, 'pointerup', function (event) { post(['release', entryUnder(event)]); });
  }

  // Starts the worker from the script's own text. The canvas is the
  // worker's where the browser can hand it over; elsewhere the page draws
  // what the worker sends.
  function start(source) {
    canvas = document.getElementById('field');
    menu = document.getElementById('cheats');
    backdrop = document.getElementById('cheats-backdrop');
    worker = page.worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.onmessage = function (event) {
      if (!ended) handlers[event.data[0]].apply(null, event.data.slice(1));
    };
    var offscreen = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : null;
    if (!offscreen) drawing = ralloDrawing(canvas.getContext('2d', { alpha: false }));
    worker.postMessage(['start', offscreen, ratio(), document.visibilityState === 'visible'],
                       offscreen ? [offscreen] : []);
    forwardEvents();
  }

  var page = { shown: false, worker: null, start: start, handlers: handlers };
  return page;
})();

if (typeof document === 'undefined') Rallo();
else ralloPage.start(document.currentScript.textContent);
