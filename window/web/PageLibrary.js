// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// What the game window (Form1.cpp) asks of its page, carried out by Page.js.
mergeInto(LibraryManager.library, {
  rallo_page_open: function (width, height, title, face, fallbackFace, pixels, weight) {
    ralloPage.open(width, height, UTF8ToString(title), UTF8ToString(face), UTF8ToString(fallbackFace), pixels,
                   weight);
  },
  rallo_page_add_menu_entry: function (separator, item, text, length) {
    ralloPage.addMenuEntry(separator !== 0, item, UTF8ToString(text, length));
  },
  rallo_page_invalidate: function (left, top, width, height) { ralloPage.invalidate(left, top, width, height); },
  rallo_page_arm: function (timer, milliseconds) { ralloPage.arm(timer, milliseconds); },
  rallo_page_show_menu: function () { ralloPage.showMenu(); },
  rallo_page_report: function (title, text) { ralloPage.report(UTF8ToString(title), UTF8ToString(text)); },
  rallo_page_end: function (status) { ralloPage.end(status); },
  rallo_page_fill: function (left, top, width, height, red, green, blue) {
    ralloPage.fill(left, top, width, height, red, green, blue);
  },
  rallo_page_text: function (left, top, width, height, text, length, red, green, blue) {
    ralloPage.text(left, top, width, height, UTF8ToString(text, length), red, green, blue);
  },
  rallo_page_ball: function (left, top) { ralloPage.drawBall(left, top); },
  rallo_page_epoch_microseconds: function () { return (performance.timeOrigin + performance.now()) * 1000; },
});
