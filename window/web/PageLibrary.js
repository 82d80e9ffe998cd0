// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the game window (Form1.cpp) asks of its page, carried out by Worker.js.
mergeInto(LibraryManager.library, {
  // The ball picture's pixels are 0xAARRGGBB words, row by row.
  rallo_page_open: function (width, height, title, face, fallbackFace, pixels, weight, ball, ballWidth, ballHeight) {
    var picture = new ImageData(ballWidth, ballHeight);
    for (var i = 0; i < ballWidth * ballHeight; ++i) {
      var word = HEAPU32[(ball >> 2) + i];
      picture.data.set([word >>> 16 & 255, word >>> 8 & 255, word & 255, word >>> 24], 4 * i);
    }
    ralloWorker.open(width, height, UTF8ToString(title),
                     weight + ' ' + pixels + 'px "' + UTF8ToString(face) + '", "' + UTF8ToString(fallbackFace) +
                     '", sans-serif', picture);
  },
  rallo_page_add_menu_entry: function (separator, text, length) {
    ralloWorker.addMenuEntry(separator !== 0, UTF8ToString(text, length));
  },
  rallo_page_arm: function (milliseconds) { ralloWorker.arm(milliseconds); },
  rallo_page_show_menu: function () { ralloWorker.post(['menu']); },
  rallo_page_highlight: function (index) { ralloWorker.post(['highlight', index]); },
  rallo_page_close_menu: function () { ralloWorker.post(['closeMenu']); },
  rallo_page_report: function (title, text) { ralloWorker.post(['report', UTF8ToString(title), UTF8ToString(text)]); },
  rallo_page_end: function (status) { ralloWorker.end(status); },
  rallo_page_begin_paint: function (rects, count) {
    var list = [];
    for (var i = 0; i < count; ++i) list.push(Array.prototype.slice.call(HEAP32, (rects >> 2) + 4 * i, (rects >> 2) + 4 * i + 4));
    ralloWorker.beginPaint(list);
  },
  rallo_page_end_paint: function () { ralloWorker.endPaint(); },
  rallo_page_fill: function (left, top, width, height, red, green, blue) {
    ralloWorker.fill(left, top, width, height, red, green, blue);
  },
  rallo_page_text: function (left, top, width, height, text, length, red, green, blue) {
    ralloWorker.text(left, top, width, height, UTF8ToString(text, length), red, green, blue);
  },
  rallo_page_ball: function (left, top) { ralloWorker.ball(left, top); },
  rallo_page_epoch_microseconds: function () { return (performance.timeOrigin + performance.now()) * 1000; },
});
