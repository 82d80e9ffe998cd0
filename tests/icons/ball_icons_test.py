#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Runs the icon maker as the build does and reads back what it wrote: the PNG
scaled nearest-neighbour, the 16-colour icon with its AND mask, and a clear
error for each kind of broken picture.

    ball_icons_test.py BALL_ICONS.py PICTURE.xpm
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = PICTURE = None


def run(*arguments):
    return subprocess.run([sys.executable, TOOL, *arguments], capture_output=True, text=True)


def read_picture(path):
    """The picture's rows as strings of one-character colour keys, and the keys' colours."""
    with open(path) as file:
        strings = [line.split('"')[1] for line in file if line.startswith('"')]
    width, height, count, _ = map(int, strings[0].split())
    colours = {line[0]: line.split()[-1] for line in strings[1:1 + count]}
    return strings[1 + count:], colours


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


class BallIcons(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.rows, self.colours = read_picture(PICTURE)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_pngs_are_nearest_neighbour_at_every_size(self):
        for size in (16, 32, 48, 64, 128, 256):
            self.assertEqual(run("png", str(size), PICTURE, self.path("icon.png")).returncode, 0)
            with open(self.path("icon.png"), "rb") as file:
                rows = png_rows(file.read())
            self.assertEqual((len(rows), len(rows[0])), (size, size))
            for y in range(size):
                for x in range(size):
                    source = self.rows[(2 * y + 1) * 32 // (2 * size)][(2 * x + 1) * 32 // (2 * size)]
                    self.assertEqual(rows[y][x], rgba(self.colours[source]), (size, x, y))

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
                colour = self.colours[self.rows[y][x]]
                self.assertEqual(transparent, colour == "None", (x, y))
                if colour != "None":
                    self.assertEqual(palette[index], bytes.fromhex(colour[1:]), (x, y))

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
                                  ("ico", self.path("bad.xpm"), self.path("out.ico"))):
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
