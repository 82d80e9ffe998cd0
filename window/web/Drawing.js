// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// The one painter of the game window, on a canvas's 2D context: in the worker
// on the OffscreenCanvas the page handed over, or, where a browser has none,
// on the page's own canvas fed with the worker's drawing as commands
// (Worker.js records them). Coordinates are the client's pixels; the backing
// store has a device pixel for each of the screen's under the canvas.
function ralloDrawing(context) {
  'use strict';
  var canvas = context.canvas;
  var client = { width: 0, height: 0 };
  var scaleX = 1, scaleY = 1;  // device pixels per client pixel
  var font = '', ascent = 0;
  var picture = null;

  function deviceX(x) { return Math.round(x * scaleX); }
  function deviceY(y) { return Math.round(y * scaleY); }

  function addRect(left, top, width, height) {
    var x = deviceX(left), y = deviceY(top);
    context.rect(x, y, deviceX(left + width) - x, deviceY(top + height) - y);
  }

  // A canvas holding the ball picture's pixels, drawn from at each ball.
  function pictureOf(pixels) {
    var holder = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(pixels.width, pixels.height)
                                                       : document.createElement('canvas');
    holder.width = pixels.width;
    holder.height = pixels.height;
    holder.getContext('2d').putImageData(pixels, 0, 0);
    return holder;
  }

  var drawing = {
    // The client's size and the label's font; fit() gives the backing store.
    open: function (width, height, labelFont) {
      client = { width: width, height: height };
      font = labelFont;
    },

    // The backing store's size in device pixels, which the page chose for
    // the canvas's size on the screen; a new one clears it.
    fit: function (width, height) {
      canvas.width = width;
      canvas.height = height;
      scaleX = canvas.width / client.width;
      scaleY = canvas.height / client.height;
      context.imageSmoothingEnabled = false;
      context.font = font;
      // The font's ascent, the first available font's whatever the string
      // measured: the caption's baseline sits that far below its box's top.
      ascent = context.measureText('M').fontBoundingBoxAscent;
    },

    // The ball picture, as an ImageData of its natural size.
    picture: function (pixels) { picture = pictureOf(pixels); },

    // Starts a repaint clipped to the union of the rectangles ([left, top,
    // width, height] each); end() closes it.
    begin: function (rects) {
      context.save();
      context.beginPath();
      for (var i = 0; i < rects.length; ++i) addRect(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
      context.clip();
    },

    end: function () { context.restore(); },

    fill: function (left, top, width, height, red, green, blue) {
      var x = deviceX(left), y = deviceY(top);
      context.fillStyle = 'rgb(' + red + ',' + green + ',' + blue + ')';
      context.fillRect(x, y, deviceX(left + width) - x, deviceY(top + height) - y);
    },

    // The caption from the top-left of its box, clipped to it, drawn at the
    // device's resolution.
    text: function (left, top, width, height, caption, red, green, blue) {
      context.save();
      context.beginPath();
      addRect(left, top, width, height);
      context.clip();
      context.setTransform(scaleX, 0, 0, scaleY, 0, 0);
      context.font = font;
      context.fillStyle = 'rgb(' + red + ',' + green + ',' + blue + ')';
      context.textBaseline = 'alphabetic';
      context.fillText(caption, left, top + ascent);
      context.restore();
    },

    // The ball picture at its natural size, each of its pixels a block of
    // device pixels, its transparent parts showing what is beneath.
    ball: function (left, top) {
      var x = deviceX(left), y = deviceY(top);
      context.drawImage(picture, x, y, deviceX(left + picture.width) - x, deviceY(top + picture.height) - y);
    }
  };
  return drawing;
}
