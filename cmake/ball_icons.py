#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Decodes the ball picture (an XPM file), the one place that does, and
makes from it what the programs use.

    ball_icons.py png SIZE PICTURE.xpm OUT.png   a SIZE x SIZE RGBA PNG
    ball_icons.py ico PICTURE.xpm OUT.ico        a 16-colour Windows icon
    ball_icons.py uri SIZE PICTURE.xpm OUT.txt   that PNG as a data: URI, for a web page
    ball_icons.py header PICTURE.xpm OUT.h       the picture's pixels as a C++ table

Scaling is nearest-neighbour, so every picture pixel stays one solid block.
The icon keeps the picture's own size, its pixels indexed into the standard
16-colour Windows palette, with an AND mask for the transparent ones. The
table is the window core's "window/core/BallPicture.h", from which every
front end draws the ball.
"""
import base64
import re
import struct
import sys
import zlib

# The 16 colours of the standard Windows palette, in its order.
WINDOWS_PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


class PictureError(Exception):
    pass


def read_xpm(path):
    """Returns (width, height, rows), each row a list of (r, g, b) or None."""
    with open(path, encoding="ascii") as file:
        strings = re.findall(r'"([^"]*)"', re.sub(r"/\*.*?\*/", "", file.read(), flags=re.S))
    if not strings:
        raise PictureError(f"{path}: no XPM strings")
    header = strings[0].split()
    if len(header) < 4 or not all(field.isdigit() for field in header[:4]):
        raise PictureError(f"{path}: bad header {strings[0]!r}")
    width, height, count, chars = map(int, header[:4])
    if len(strings) != 1 + count + height:
        raise PictureError(f"{path}: {len(strings) - 1 - count} rows, header says {height}")
    colours = {}
    for line in strings[1:1 + count]:
        key, definition = line[:chars], line[chars:].split()
        if len(definition) != 2 or definition[0] != "c":
            raise PictureError(f"{path}: bad colour line {line!r}")
        if definition[1] == "None":
            colours[key] = None
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", definition[1]):
            colours[key] = tuple(int(definition[1][i:i + 2], 16) for i in (1, 3, 5))
        else:
            raise PictureError(f"{path}: colour {definition[1]!r} is neither None nor #RRGGBB")
    rows = []
    for number, text in enumerate(strings[1 + count:], start=1):
        if len(text) != width * chars:
            raise PictureError(f"{path}: row {number} has {len(text) // chars} pixels, not {width}")
        try:
            rows.append([colours[text[i:i + chars]] for i in range(0, len(text), chars)])
        except KeyError as error:
            raise PictureError(f"{path}: row {number} uses undefined colour {error.args[0]!r}")
    return width, height, rows


def scaled(width, height, rows, size):
    """Nearest-neighbour: each target pixel takes the source pixel under its centre."""
    return [[rows[(2 * y + 1) * height // (2 * size)][(2 * x + 1) * width // (2 * size)]
             for x in range(size)] for y in range(size)]


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + b"".join(bytes(p + (255,)) if p else b"\0\0\0\0" for p in row)
                   for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(width, height, rows):
    index = {}
    for row in rows:
        for pixel in row:
            if pixel is not None and pixel not in index:
                if pixel not in WINDOWS_PALETTE:
                    raise PictureError("colour #%02X%02X%02X is not one of the 16 standard colours" % pixel)
                index[pixel] = WINDOWS_PALETTE.index(pixel)
    if width % 8 or width > 255 or height > 255:
        raise PictureError(f"a {width} x {height} picture does not make a 16-colour icon")

    def padded(data):
        return data + b"\0" * (-len(data) % 4)

    colour_rows, mask_rows = [], []
    for row in reversed(rows):  # bitmaps run bottom-up
        nibbles = [index.get(pixel, 0) for pixel in row]
        colour_rows.append(padded(bytes(a << 4 | b for a, b in zip(nibbles[::2], nibbles[1::2]))))
        bits = [pixel is None for pixel in row]
        mask_rows.append(padded(bytes(sum(bit << (7 - i) for i, bit in enumerate(bits[n:n + 8]))
                                      for n in range(0, width, 8))))
    image = b"".join(colour_rows) + b"".join(mask_rows)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in WINDOWS_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(image), 0, 0, 16, 0)
    resource = info + palette + image
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(resource), 6 + 16)
    return directory + entry + resource


def argb(pixel):
    """A pixel as 0xAARRGGBB: opaque, or all zero where transparent."""
    return 0 if pixel is None else 0xFF000000 | pixel[0] << 16 | pixel[1] << 8 | pixel[2]


def header(width, height, rows):
    values = [argb(pixel) for row in rows for pixel in row]
    lines = ",\n".join("    " + ", ".join("0x%08X" % value for value in values[n:n + 8])
                       for n in range(0, len(values), 8))
    return f"""// Made by cmake/ball_icons.py from assets/ball.xpm as the build runs.
// The ball picture, decoded once for every front end: its pixels row by row
// from the top, each 0xAARRGGBB, opaque where the ball is and all zero where
// it is transparent.
#pragma once

#include <array>
#include <cstdint>

namespace rallo {{

inline constexpr int BallPictureWidth = {width};
inline constexpr int BallPictureHeight = {height};
inline constexpr std::array<std::uint32_t, {width * height}> BallPicture = {{{{
{lines}
}}}};

}}  // namespace rallo
""".encode("ascii")


def main(argv):
    try:
        if len(argv) == 5 and argv[1] == "png" and argv[2].isdigit() and 0 < int(argv[2]) <= 1024:
            width, height, rows = read_xpm(argv[3])
            data, out = png(scaled(width, height, rows, int(argv[2]))), argv[4]
        elif len(argv) == 5 and argv[1] == "uri" and argv[2].isdigit() and 0 < int(argv[2]) <= 1024:
            width, height, rows = read_xpm(argv[3])
            encoded = base64.b64encode(png(scaled(width, height, rows, int(argv[2]))))
            data, out = b"data:image/png;base64," + encoded, argv[4]
        elif len(argv) == 4 and argv[1] == "ico":
            data, out = ico(*read_xpm(argv[2])), argv[3]
        elif len(argv) == 4 and argv[1] == "header":
            data, out = header(*read_xpm(argv[2])), argv[3]
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
        with open(out, "wb") as file:
            file.write(data)
        return 0
    except (OSError, UnicodeDecodeError, PictureError) as error:
        print(f"ball_icons.py: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
