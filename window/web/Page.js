// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The page around the game window (window/web/Form1.cpp): it hands the
// browser's events to the window one at a time, and draws, arms timers, pops
// up the Cheats menu, shows the error report and ends the game as the window
// asks through PageLibrary.js. It decides nothing about the game.
var ralloPage = (function () {
  'use strict';
  var canvas, context;
  var client = { width: 0, height: 0 };
  var scaleX = 1, scaleY = 1;  // device pixels per CSS pixel
  var ball = new Image();
  var font = '', ascent = 0;
  var dirty = [], frameRequested = false;
  var worker, arming = [0, 0];
  var menu, backdrop, entries = [], highlighted = -1, menuOpen = false;
  var pointer = { x: 0, y: 0, id: -1 };
  var events = new AbortController();  // every listener, removed at the end
  var ended = false;

  // The worker's timers run on, unthrottled, while the page is hidden; each
  // arming replaces the timer's earlier one, and a firing names its arming so
  // that a late one for a replaced arming is dropped.
  var timerSource = 'var timers = [0, 0];' +
    'onmessage = function (e) { var timer = e.data[0], arming = e.data[1], wait = e.data[2];' +
    ' clearTimeout(timers[timer]);' +
    ' if (wait >= 0) timers[timer] = setTimeout(function () { postMessage([timer, arming]); }, wait); };';

  function listen(target, type, handler, options) {
    target.addEventListener(type, handler, Object.assign({ signal: events.signal }, options));
  }

  // The ball picture is the page's icon; the game starts once it is loaded
  // (as an image's load, not its decode(), which a hidden page defers).
  Module['preRun'] = [function () {
    addRunDependency('ball');
    ball.onload = function () { removeRunDependency('ball'); };
    ball.src = document.querySelector('link[rel=icon]').href;
  }];

  function deviceX(x) { return Math.round(x * scaleX); }
  function deviceY(y) { return Math.round(y * scaleY); }

  function clip(left, top, width, height) {
    var x = deviceX(left), y = deviceY(top);
    context.beginPath();
    context.rect(x, y, deviceX(left + width) - x, deviceY(top + height) - y);
    context.clip();
  }

  // The canvas's backing store has a device pixel for each of the screen's
  // under it, at the device pixel ratio of now (a zoom changes it).
  function fitBackingStore() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.round(client.width * ratio), height = Math.round(client.height * ratio);
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    scaleX = width / client.width;
    scaleY = height / client.height;
    context.imageSmoothingEnabled = false;
    invalidate(0, 0, client.width, client.height);
  }

  // A zoom, or a move to a screen of another resolution, changes the device
  // pixel ratio; each change is watched for anew at the ratio it brought.
  function watchRatio() {
    var ratio = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    listen(ratio, 'change', function () {
      fitBackingStore();
      watchRatio();
    }, { once: true });
  }

  function paintFrame() {
    frameRequested = false;
    if (ended) return;
    var rects = dirty;
    dirty = [];
    for (var i = 0; i < rects.length; ++i) {
      var r = rects[i];
      context.save();
      clip(r[0], r[1], r[2], r[3]);
      Module['_rallo_paint'](r[0], r[1], r[2], r[3]);
      context.restore();
    }
  }

  function invalidate(left, top, width, height) {
    if (ended || width <= 0 || height <= 0) return;
    for (var i = 0; i < dirty.length; ++i) {
      var r = dirty[i];
      if (r[0] === left && r[1] === top && r[2] === width && r[3] === height) return;
    }
    // While the page is hidden no frame comes; the rectangles owed are then
    // folded into one repaint of the whole client.
    if (dirty.length >= 32) dirty = [[0, 0, client.width, client.height]];
    else dirty.push([left, top, width, height]);
    if (!frameRequested) {
      frameRequested = true;
      requestAnimationFrame(paintFrame);
    }
  }

  function positionY(event) { return event.clientY - canvas.getBoundingClientRect().top; }

  function openMenu() {
    if (menuOpen) return;
    menuOpen = true;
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
    menuOpen = false;
    backdrop.hidden = true;
    highlight(-1);
  }

  function highlight(index) {
    if (highlighted >= 0) entries[highlighted].element.classList.remove('highlighted');
    highlighted = index;
    if (index >= 0) entries[index].element.classList.add('highlighted');
  }

  function choose(index) {
    closeMenu();
    Module['_rallo_menu_chosen'](entries[index].item);
  }

  // The next item up or down from the highlighted one, round the ends,
  // passing over the separators.
  function step(direction) {
    var index = highlighted;
    for (var n = 0; n < entries.length; ++n) {
      index = index < 0 ? (direction > 0 ? 0 : entries.length - 1) : (index + direction + entries.length) % entries.length;
      if (!entries[index].separator) return index;
    }
    return -1;
  }

  function menuKey(event) {
    switch (event.key) {
    case 'ArrowDown': highlight(step(1)); break;
    case 'ArrowUp': highlight(step(-1)); break;
    case 'Enter':
      if (highlighted >= 0) choose(highlighted);
      else closeMenu();
      break;
    case 'Escape': closeMenu(); break;
    default: break;  // the menu holds every other key
    }
  }

  function entryUnder(event) {
    for (var i = 0; i < entries.length; ++i)
      if (!entries[i].separator && entries[i].element.contains(event.target)) return i;
    return -1;
  }

  function open(width, height, title, face, fallbackFace, pixels, weight) {
    client = { width: width, height: height };
    document.title = title;
    canvas = document.getElementById('field');
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    context = canvas.getContext('2d', { alpha: false });
    fitBackingStore();
    watchRatio();

    font = weight + ' ' + pixels + 'px "' + face + '", "' + fallbackFace + '", sans-serif';
    context.font = font;
    // The font's ascent, the first available font's whatever the string
    // measured: the caption's baseline sits that far below its box's top.
    ascent = context.measureText('M').fontBoundingBoxAscent;

    menu = document.getElementById('cheats');
    backdrop = document.getElementById('cheats-backdrop');
    var notice = document.getElementById('ended');
    notice.style.width = width + 'px';
    notice.style.height = height + 'px';

    worker = new Worker(URL.createObjectURL(new Blob([timerSource], { type: 'text/javascript' })));
    worker.onmessage = function (event) {
      var timer = event.data[0];
      if (event.data[1] === arming[timer]) Module['_rallo_timer_fired'](timer);
    };

    listen(canvas, 'pointermove', function (event) { Module['_rallo_pointer_moved'](positionY(event)); });
    listen(canvas, 'pointerenter', function (event) { Module['_rallo_pointer_moved'](positionY(event)); });
    listen(canvas, 'pointerdown', function (event) {
      pointer = { x: event.clientX, y: event.clientY, id: event.pointerId };
      // The pointer stays the window's while a button is held, also outside it.
      canvas.setPointerCapture(event.pointerId);
      Module['_rallo_button_pressed'](event.button);
    });
    listen(canvas, 'mousedown', function (event) { if (event.button === 1) event.preventDefault(); });  // no autoscroll
    listen(document, 'contextmenu', function (event) { event.preventDefault(); });
    listen(window, 'keydown', function (event) {
      event.preventDefault();
      if (menuOpen) menuKey(event);
      else Module['_rallo_key_pressed']();
    }, { capture: true });
    listen(window, 'focus', function () { Module['_rallo_focused'](1); });
    listen(window, 'blur', function () {
      closeMenu();
      Module['_rallo_focused'](0);
    });
    listen(window, 'pagehide', function () { Module['_rallo_closed'](); });

    listen(backdrop, 'pointerdown', function (event) {
      if (!menu.contains(event.target)) closeMenu();
    });
    listen(menu, 'pointermove', function (event) { highlight(entryUnder(event)); });
    listen(menu, 'pointerleave', function () { highlight(-1); });
    listen(menu, 'pointerup', function (event) {
      var index = entryUnder(event);
      if (index >= 0 && index === highlighted) choose(index);
    });
  }

  function addMenuEntry(separator, item, text) {
    var element = document.createElement('div');
    element.className = separator ? 'separator' : 'item';
    element.setAttribute('role', separator ? 'separator' : 'menuitem');
    if (!separator) element.textContent = text;
    menu.appendChild(element);
    entries.push({ separator: separator, item: item, element: element });
  }

  function arm(timer, wait) {
    if (ended) return;
    arming[timer] += 1;
    worker.postMessage([timer, arming[timer], wait]);
  }

  function fill(left, top, width, height, red, green, blue) {
    var x = deviceX(left), y = deviceY(top);
    context.fillStyle = 'rgb(' + red + ',' + green + ',' + blue + ')';
    context.fillRect(x, y, deviceX(left + width) - x, deviceY(top + height) - y);
  }

  // The caption from the top-left of its box, clipped to it, drawn at the
  // device's resolution.
  function text(left, top, width, height, caption, red, green, blue) {
    context.save();
    clip(left, top, width, height);
    context.setTransform(scaleX, 0, 0, scaleY, 0, 0);
    context.font = font;
    context.fillStyle = 'rgb(' + red + ',' + green + ',' + blue + ')';
    context.textBaseline = 'alphabetic';
    context.fillText(caption, left, top + ascent);
    context.restore();
  }

  // The ball picture at its natural size, each of its pixels a block of device
  // pixels, its transparent parts showing what is beneath.
  function drawBall(left, top) {
    var x = deviceX(left), y = deviceY(top);
    context.drawImage(ball, x, y, deviceX(left + ball.naturalWidth) - x, deviceY(top + ball.naturalHeight) - y);
  }

  function showMenu() { if (!ended) openMenu(); }

  function report(title, message) {
    var dialog = document.getElementById('report');
    dialog.querySelector('.title').textContent = title;
    dialog.querySelector('.text').textContent = message;
    dialog.showModal();
  }

  // A page cannot close its own tab: it stops everything and says that the
  // game is over. The status is left for the tests.
  function end(status) {
    ended = true;
    events.abort();
    closeMenu();
    worker.terminate();
    dirty = [];
    document.getElementById('ended').hidden = false;
    window.ralloStatus = status;
  }

  return {
    open: open, addMenuEntry: addMenuEntry, invalidate: invalidate, arm: arm, fill: fill, text: text,
    drawBall: drawBall, showMenu: showMenu, report: report, end: end
  };
})();
