#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Plays random and boundary scripts through rallo-field and through a model
of the rules written here a second time, in double precision rounded to single
after every operation (exact for a single sum or difference), and compares
every printed state exactly.
Usage: differential_test.py [--same-as OTHER] RALLO_FIELD [N]
RALLO_FIELD may be a command with arguments (node --no-experimental-fetch
rallo-field.js).  With --same-as, every script also runs through the driver
OTHER, and the two must print the same text and exit with the same status."""
import concurrent.futures
import math
import os
import random
import shlex
import struct
import subprocess
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def next_up(x, steps=1):
    bits = struct.unpack("i", struct.pack("f", x))[0]
    if x >= 0:
        bits += steps
    else:
        bits -= steps
    return struct.unpack("f", struct.pack("i", bits))[0]


def floor(x):
    """IEEE floor, which keeps the sign of a zero (math.floor returns an int)."""
    return x if x == 0 else float(math.floor(x))


class Overflow(Exception):
    pass


def add(a, b):
    s = f32(a + b)
    if math.isinf(s):
        raise Overflow()
    return s


class Field:
    def __init__(self):
        W, H = f32(165.74944), f32(135.50072)
        self.v = {
            "ScaleWidth": W, "ScaleHeight": H,
            "Shape1.Left": f32(5280 * W / 15240), "Shape1.Top": f32(4560 * H / 11115),
            "Shape2.Top": f32(4800 * H / 11115), "Shape2.Height": f32(2175 * H / 11115),
            "Shape3.Top": f32(4800 * H / 11115), "Shape3.Height": f32(2175 * H / 11115),
        }
        self.direction, self.paddle, self.score, self.caption = "", "", 0, "Score: 0"

    def missed(self, paddle):
        t, p, l = self.v["Shape1.Top"], self.v[paddle + ".Top"], self.v[paddle + ".Height"]
        return t < p or t > add(p, l)

    def change_score(self, by):
        if not -32768 <= self.score + by <= 32767:
            raise Overflow()
        self.score += by
        self.caption = "Score: %d" % self.score

    def ball(self):
        v = self.v
        steps = {"UpLeft": (-3, -3), "UpRight": (-3, 3), "DownLeft": (3, -3), "DownRight": (3, 3)}
        if self.direction in steps:
            dy, dx = steps[self.direction]
            v["Shape1.Top"] = f32(v["Shape1.Top"] + dy)
            v["Shape1.Left"] = f32(v["Shape1.Left"] + dx)
        right = f32(v["ScaleWidth"] - 5)
        for heading, turned in (("DownRight", "DownLeft"), ("UpRight", "UpLeft")):
            if v["Shape1.Left"] > right and self.direction == heading:
                self.direction = turned
                if self.missed("Shape3"):
                    self.change_score(1)
        for heading, turned in (("DownLeft", "DownRight"), ("UpLeft", "UpRight")):
            if v["Shape1.Left"] < 0 and self.direction == heading:
                self.direction = turned
                if self.missed("Shape2"):
                    self.change_score(-1)
        bottom = f32(v["ScaleHeight"] - 12)
        for heading, turned in (("DownRight", "UpRight"), ("DownLeft", "UpLeft")):
            if v["Shape1.Top"] > bottom and self.direction == heading:
                self.direction = turned
        for heading, turned in (("UpRight", "DownRight"), ("UpLeft", "DownLeft")):
            if self.direction == heading and v["Shape1.Top"] < 0:
                self.direction = turned

    def paddle_step(self):
        v = self.v
        if self.paddle == "Up":
            v["Shape3.Top"] = f32(v["Shape3.Top"] - 4)
        if self.paddle == "Down":
            v["Shape3.Top"] = f32(v["Shape3.Top"] + 4)
        if v["Shape3.Top"] < 0:
            self.paddle = "Down"
        if v["Shape3.Top"] > add(v["ScaleHeight"], -v["Shape3.Height"]):
            self.paddle = "Up"

    def rally(self, r):
        v = self.v
        d = int(floor(r[0] * 4)) + 1
        v["Shape1.Left"] = f32(floor(r[1] * v["ScaleWidth"] - 10) + 10)
        v["Shape1.Top"] = f32(floor(r[2] * v["ScaleHeight"] - 10) + 10)
        self.direction = ["UpLeft", "UpRight", "DownLeft", "DownRight"][d - 1]
        e = int(floor(r[3] * 2)) + 1
        v["Shape3.Top"] = f32(floor(r[4] * v["ScaleHeight"]))
        self.paddle = ["Up", "Down"][e - 1]

    def state(self):
        return dict(self.v, Direction=self.direction, PaddleDirection=self.paddle, Score=self.score,
                    Caption=self.caption)


def parse_prints(text):
    states, current = [], {}
    for line in text.splitlines():
        name, value = line.split(" ", 1)
        if name in ("Direction", "PaddleDirection"):
            current[name] = value.strip('"')
        elif name == "Label1.Caption":
            current["Caption"] = value.strip('"')
            states.append(current)
            current = {}
        elif name == "Score":
            current[name] = int(value)
        else:
            current[name] = f32(float(value))
    return states


def random_script(rng):
    field = Field()
    W, H = field.v["ScaleWidth"], field.v["ScaleHeight"]
    bounds = [0.0, -0.0, f32(W - 5), f32(H - 12), 3.0, -3.0, f32(W - 8), f32(H - 15), f32(W - 2),
              f32(H - 9), field.v["Shape2.Top"], add(field.v["Shape2.Top"], field.v["Shape2.Height"]),
              f32(H - field.v["Shape3.Height"])]
    def number():
        roll = rng.random()
        if roll < 0.03:
            return rng.choice([f32(3e38), f32(-3e38), f32(1e-45)])  # single precision's far ends
        base = rng.choice(bounds) if roll < 0.7 else f32(rng.uniform(-20, 200))
        return next_up(base, rng.choice([-2, -1, 0, 0, 0, 1, 2])) if base != 0 else base
    def fraction():
        # Besides the ends and the quarter edges: draws whose products with the
        # design extents lie just below 5, 19 and 23, where single precision
        # would round up onto the whole number.
        return rng.choice([0.0, f32(1 - 2 ** -24), 0.25, f32(0.25 - 2 ** -26), 0.5, f32(0.030166015),
                           f32(0.140220657), f32(0.169740796), f32(rng.random())])
    lines = []
    for _ in range(rng.randint(3, 25)):
        kind = rng.random()
        if kind < 0.35:
            name = rng.choice(["Shape1.Left", "Shape1.Top", "Shape2.Top", "Shape2.Height", "Shape3.Top",
                               "Shape3.Height", "ScaleWidth", "ScaleHeight"])
            lines.append("set %s %r" % (name, number() if "Scale" not in name else rng.choice([W, H, number()])))
        elif kind < 0.45:
            lines.append('set Direction "%s"' % rng.choice(["UpLeft", "UpRight", "DownLeft", "DownRight", ""]))
        elif kind < 0.5:
            lines.append('set PaddleDirection "%s"' % rng.choice(["Up", "Down", ""]))
        elif kind < 0.55:
            lines.append("set Score %d" % rng.choice([0, -1, 32766, -32767, rng.randint(-100, 100)]))
        elif kind < 0.75:
            lines.append("ball %d" % rng.randint(0, 80))
        elif kind < 0.85:
            lines.append("paddle %d" % rng.randint(0, 80))
        elif kind < 0.9:
            lines.append("rally " + " ".join(repr(fraction()) for _ in range(5)))
        else:
            lines.append("print")
    lines.append("print")
    return lines


def model(lines):
    field, states = Field(), []
    for line in lines:
        words = line.split()
        try:
            if words[0] == "set":
                name, value = words[1], words[2]
                if name == "Direction":
                    field.direction = value.strip('"')
                elif name == "PaddleDirection":
                    field.paddle = value.strip('"')
                elif name == "Score":
                    field.score = int(value)
                else:
                    field.v[name] = f32(float(value))
            elif words[0] == "ball":
                for _ in range(int(words[1])):
                    field.ball()
            elif words[0] == "paddle":
                for _ in range(int(words[1])):
                    field.paddle_step()
            elif words[0] == "rally":
                field.rally([f32(float(w)) for w in words[1:]])
            elif words[0] == "print":
                states.append(field.state())
        except Overflow:
            return states, 1
    return states, 0


def same(a, b):
    """The first value that differs. Numbers compare by value, which is exact
    for finite floats; only the sign of a zero, no part of the rules, is let go."""
    for key in a:
        if a[key] != b.get(key):
            return key
    return None


def main():
    args = sys.argv[1:]
    other = None
    if args[:1] == ["--same-as"]:
        other, args = shlex.split(args[1]), args[2:]
    driver, count = shlex.split(args[0]), int(args[1]) if len(args) > 1 else 400
    rng = random.Random(20261224)
    scripts = [random_script(rng) for _ in range(count)]

    def run(command, lines):
        return subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True)

    def check(lines):
        got_run = run(driver, lines)
        if other:
            other_run = run(other, lines)
            for what, tail in (("returncode", None), ("stdout", -300), ("stderr", -300)):
                got_value, other_value = getattr(got_run, what), getattr(other_run, what)
                if got_value != other_value:
                    if tail:
                        got_value, other_value = got_value[tail:], other_value[tail:]
                    return "%s differs from %s's: %r against %r (stderr %r)" % (
                        what, other[-1], got_value, other_value, got_run.stderr[-300:])
        expected, status = model(lines)
        got = parse_prints(got_run.stdout)
        if got_run.returncode != status:
            return "exit status %d, expected %d (%s)" % (got_run.returncode, status, got_run.stderr.strip())
        if len(got) != len(expected):
            return "%d states printed, expected %d" % (len(got), len(expected))
        for i, (e, g) in enumerate(zip(expected, got)):
            key = same(e, g)
            if key:
                return "print %d: %s is %r, expected %r" % (i + 1, key, g[key], e[key])
        return None

    # The drivers run as separate processes, several at once.
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        problems = list(pool.map(check, scripts))
    failures = 0
    for case, (lines, problem) in enumerate(zip(scripts, problems)):
        if problem:
            failures += 1
            if failures <= 5:
                print("case %d: %s\n  script: %s" % (case, problem, " | ".join(lines)))
    print("%d passed, %d failed" % (count - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
