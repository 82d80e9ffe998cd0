#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Runs the icon maker as the build does and reads back what it wrote: the PNG
scaled nearest-neighbour, the 16-colour icon with its AND mask, the C++ table
of the pixels, and a clear error for each kind of broken picture. What it
wrote is judged against the maker's own decoding of the picture, which the
known answers below check in turn.

    ball_icons_test.py BALL_ICONS.py PICTURE.xpm
"""
import base64
import importlib.util
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = PICTURE = None


def run(*arguments):
    return subprocess.run([sys.executable, TOOL, *arguments], capture_output=True, text=True)


def decoded(path):
    """The picture as the maker decodes it: its rows of (r, g, b) or None."""
    found = importlib.util.spec_from_file_location("ball_icons", TOOL)
    maker = importlib.util.module_from_spec(found)
    found.loader.exec_module(maker)
    return maker.read_xpm(path)[2]


def png_rows(data):
    """Decodes an 8-bit RGBA PNG with filter 0 rows, as the tool writes it."""
    width, height = struct.unpack(">II", data[16:24])
    chunks, offset = b"", 8
    while offset < len(data):
        (length,) = struct.unpack(">I", data[offset:offset + 4])
        if data[offset + 4:offset + 8] == b"IDAT":
            chunks += data[offset + 8:offset + 8 + length]
        offset += 12 + length
    raw = zlib.decompress(chunks)
    stride = 1 + 4 * width
    assert all(raw[y * stride] == 0 for y in range(height))
    return [[raw[y * stride + 1 + 4 * x:y * stride + 5 + 4 * x] for x in range(width)] for y in range(height)]


def rgba(colour):
    return b"\0\0\0\0" if colour == "None" else bytes.fromhex(colour[1:]) + b"\xff"


def rgba_of(pixel):
    return b"\0\0\0\0" if pixel is None else bytes(pixel) + b"\xff"


EIGHT = {"a": "None", "b": "#FF0000", "c": "#00FF00", "d": "#0000FF",
         "e": "#FFFF00", "f": "#00FFFF", "g": "#FF00FF", "h": "#FFFFFF"}

# The ball picture's keys, and its pixels at odd rows and columns: the 16 px PNG.
BALL = {".": "None", "w": "#FFFFFF", "l": "#C0C0C0", "d": "#808080", "k": "#000000"}
BALL_16 = [
    "......lld.......",
    "...lwwlllldk....",
    "..lwwwwlllddk...",
    ".lwwwwwllldddk..",
    ".wwwwwwllldddk..",
    ".wwwwwlllldddk..",
    "llwwwlllldddkkk.",
    "llllllllddddkkk.",
    "dllllllddddkkkk.",
    ".llllldddddkkk..",
    ".dddddddddkkkk..",
    ".kddddddkkkkkk..",
    "..kdddkkkkkkk...",
    "...kkkkkkkkk....",
    "......kkk.......",
    "................",
]
# Pixels worked out from the picture. At 48 px the centre of (x, y) lies at
# ((2x + 1) / 3, (2y + 1) / 3): (25, 1) at (17, 1), the first grey "d" of the
# picture's second row, whose left neighbour and the pixel above are "l" and
# transparent. At 64, 128 and 256 px each picture pixel is a block of 2 x 2,
# 4 x 4 and 8 x 8.
BALL_PIXELS = {
    48: {(0, 0): ".", (17, 1): ".", (18, 1): "l", (24, 1): "l", (25, 1): "d", (25, 0): ".", (25, 2): "d",
         (25, 3): "l", (1, 24): "l", (1, 25): "d", (47, 47): "."},
    64: {(33, 2): "l", (34, 2): "d", (35, 3): "d", (34, 1): ".", (34, 4): "l"},
    128: {(67, 4): "l", (68, 4): "d", (71, 7): "d", (68, 3): ".", (68, 8): "l"},
    256: {(135, 8): "l", (136, 8): "d", (136, 7): ".", (143, 15): "d", (144, 15): "d", (143, 16): "l",
          (255, 255): "."},
}


class BallIcons(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.rows = decoded(PICTURE)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def png(self, size, picture):
        self.assertEqual(run("png", str(size), picture, self.path("icon.png")).returncode, 0)
        with open(self.path("icon.png"), "rb") as file:
            return png_rows(file.read())

    def assert_keys(self, rows, expected, colours, where):
        """Each pixel has the colour of the key in the expected rows."""
        self.assertEqual((len(rows), len(rows[0])), (len(expected), len(expected[0])), where)
        for y, keys in enumerate(expected):
            self.assertEqual(rows[y], [colours[key] for key in keys], (where, y))

    def test_each_png_pixel_takes_the_picture_pixel_under_its_centre(self):
        # A 4 x 2 picture of eight colours. At 3 px the centres fall on
        # x = 0.67, 2, 3.33 and y = 0.33, 1, 1.67 of the picture, at 6 px on
        # x = 0.33, 1, 1.67, 2.33, 3, 3.67 and y = 0.17 ... 1.83; a centre
        # on a pixel edge takes the pixel right of it or below it.
        picture = self.path("eight.xpm")
        with open(picture, "w") as file:
            file.write('/* XPM */\nstatic const char* eight[] = {\n"4 2 8 1",\n' +
                       "".join('"%s c %s",\n' % key_colour for key_colour in EIGHT.items()) +
                       '"abcd",\n"efgh"\n};\n')
        colours = {key: rgba(colour) for key, colour in EIGHT.items()}
        self.assert_keys(self.png(3, picture), ["acd", "egh", "egh"], colours, 3)
        self.assert_keys(self.png(6, picture), ["abbcdd"] * 3 + ["effghh"] * 3, colours, 6)
        self.assert_keys(self.png(8, picture), ["aabbccdd"] * 4 + ["eeffgghh"] * 4, colours, 8)

    def test_the_ball_at_the_sizes_the_build_makes(self):
        colours = {key: rgba(colour) for key, colour in BALL.items()}
        for size in (16, 32, 48, 64, 128, 256):
            rows = self.png(size, PICTURE)
            self.assertEqual((len(rows), len(rows[0])), (size, size))
            if size == 16:  # every other pixel of the picture, from the second
                self.assert_keys(rows, BALL_16, colours, size)
            if size == 32:  # the picture itself
                self.assertEqual(rows, [[rgba_of(pixel) for pixel in row] for row in self.rows])
            for (x, y), key in BALL_PIXELS.get(size, {}).items():
                self.assertEqual(rows[y][x], colours[key], (size, x, y))

    def test_the_data_uri_holds_the_same_png(self):
        self.assertEqual(run("uri", "32", PICTURE, self.path("ball.txt")).returncode, 0)
        self.assertEqual(run("png", "32", PICTURE, self.path("ball.png")).returncode, 0)
        with open(self.path("ball.txt"), "rb") as uri, open(self.path("ball.png"), "rb") as picture:
            prefix, encoded = uri.read().split(b",", 1)
            self.assertEqual(prefix, b"data:image/png;base64")
            self.assertEqual(base64.b64decode(encoded, validate=True), picture.read())

    def test_the_icon_is_32_by_32_in_16_colours_with_an_and_mask(self):
        self.assertEqual(run("ico", PICTURE, self.path("ball.ico")).returncode, 0)
        with open(self.path("ball.ico"), "rb") as file:
            data = file.read()
        self.assertEqual(struct.unpack("<HHH", data[:6]), (0, 1, 1))
        width, height, colours, _, planes, bits, size, offset = struct.unpack("<BBBBHHII", data[6:22])
        self.assertEqual((width, height, colours, planes, bits, offset + size), (32, 32, 16, 1, 4, len(data)))
        header = struct.unpack("<IiiHHIIiiII", data[offset:offset + 40])
        self.assertEqual(header[:5], (40, 32, 64, 1, 4))
        palette = [data[offset + 40 + 4 * i:offset + 43 + 4 * i][::-1] for i in range(16)]
        pixels = offset + 40 + 64
        mask = pixels + 32 * 16
        for y in range(32):
            row = 31 - y  # bottom-up
            for x in range(32):
                index = data[pixels + 16 * row + x // 2] >> (4 if x % 2 == 0 else 0) & 0xF
                transparent = data[mask + 4 * row + x // 8] >> (7 - x % 8) & 1
                pixel = self.rows[y][x]
                self.assertEqual(transparent, pixel is None, (x, y))
                if pixel is not None:
                    self.assertEqual(palette[index], bytes(pixel), (x, y))

    def test_the_table_holds_each_pixel_as_argb_row_by_row(self):
        self.assertEqual(run("header", PICTURE, self.path("BallPicture.h")).returncode, 0)
        with open(self.path("BallPicture.h")) as file:
            text = file.read()
        self.assertIn("BallPictureWidth = 32;", text)
        self.assertIn("BallPictureHeight = 32;", text)
        table = text[text.index("BallPicture ="):]
        values = [int(value, 16) for value in re.findall(r"0x([0-9A-F]{8})", table)]
        expected = [0 if pixel is None else 0xFF000000 | pixel[0] << 16 | pixel[1] << 8 | pixel[2]
                    for row in self.rows for pixel in row]
        self.assertEqual(values, expected)
        self.assertEqual(values[1 * 32 + 12], 0xFFC0C0C0)  # the first grey of the second row

    def test_a_broken_picture_gets_an_error_that_names_the_fault(self):
        with open(PICTURE) as file:
            good = file.read()
        cases = {
            "no strings at all": ("/* XPM */\n", "no XPM strings"),
            "a header of words": (good.replace('"32 32 5 1"', '"thirty-two 32 5 1"'), "bad header"),
            "a row too few": (good.replace('"................................"\n};', "};"), "header says 32"),
            "a short row": (good.replace('"................................",', '"...",', 1), "row 1 has 3 pixels"),
            "an unknown key": (good.replace('"................................",', '"...............Z................",', 1),
                               "undefined colour 'Z'"),
            "a named colour": (good.replace("#FFFFFF", "white"), "neither None nor #RRGGBB"),
        }
        for case, (text, message) in cases.items():
            with self.subTest(case):
                with open(self.path("bad.xpm"), "w") as file:
                    file.write(text)
                for arguments in (("png", "32", self.path("bad.xpm"), self.path("out.png")),
                                  ("ico", self.path("bad.xpm"), self.path("out.ico")),
                                  ("header", self.path("bad.xpm"), self.path("out.h"))):
                    result = run(*arguments)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(message, result.stderr)
                    self.assertFalse(os.path.exists(arguments[-1]))
        # A colour outside the 16 standard ones makes a PNG but no icon.
        with open(self.path("odd.xpm"), "w") as file:
            file.write(good.replace("#C0C0C0", "#C0C0C1"))
        self.assertEqual(run("png", "32", self.path("odd.xpm"), self.path("odd.png")).returncode, 0)
        result = run("ico", self.path("odd.xpm"), self.path("odd.ico"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("colour #C0C0C1 is not one of the 16 standard colours", result.stderr)
        self.assertEqual(run("png", "0", PICTURE, self.path("x.png")).returncode, 2)  # usage


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    TOOL, PICTURE = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main(verbosity=2)
