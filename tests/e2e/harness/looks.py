# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""What a screenshot of the game shows: the paddles, the ball, the score
label, a menu; and the ball's step rate from a series of looks. Places and
sizes are given in the design's logical pixels and read in device pixels."""
import math
import re
import time

GREEN, BLACK, WHITE, BLUE = 0x80FF80, 0x000000, 0xFFFFFF, 0x0000FF
LIGHT_GREY, GREY = 0xC0C0C0, 0x808080
BALL = (WHITE, LIGHT_GREY, GREY)
LOOK = {BLACK, GREEN, *BALL}  # every colour of the field but the score's smoothed text
FIELD_WIDTH, FIELD_HEIGHT = 165.74944, 135.50072  # field units over the 1016 x 741 client
CLIENT = (1016, 741)
PIXELS_PER_STEP = 3 * 1016 / FIELD_WIDTH  # the ball's 3 field units across
PADDLE_TOP, PADDLE_HEIGHT, PADDLE_WIDTH = 320, 145, 17  # the players' paddle's design place
COMPUTER_LEFT = 1008
LABEL = (321, 17)
BIGGER = 10 * 741 / FIELD_HEIGHT  # "Make Paddle Bigger": 10 field units down


def device(value, ratio):
    """A logical pixel's edge in device pixels, a half rounded up as the
    front ends round it (Python's round() would take it to the even one)."""
    return math.floor(value * ratio + 0.5)


def step_of(ratio):
    """The smallest whole number of logical pixels that is whole device
    pixels at the ratio (1 where none up to 16 is)."""
    return next((step for step in range(1, 17) if abs(step * ratio - round(step * ratio)) < 1e-6), 1)


def design_client(ratio):
    """The client on a screen that holds the design size: each side cut to
    whole pixel steps, as the core fits it (at 1.5 and 2.5 the 741 rows would
    be half a device pixel, and are 740)."""
    step = step_of(ratio)
    return tuple(side - side % step for side in CLIENT)


def words(image):
    """The pixels as 32-bit numbers, 0xAARRGGBB."""
    return memoryview(image.pixels).cast("I")


def column(image, x):
    """The 0xRRGGBB colours of device column x, top to bottom."""
    return [value & 0xFFFFFF for value in words(image)[x::image.stride // 4][:image.height]]


def row(image, y):
    start = y * image.stride // 4
    return [value & 0xFFFFFF for value in words(image)[start:start + image.width]]


def run_of(colours, colour):
    """The first and last index of the colour in a list, or None."""
    places = [i for i, value in enumerate(colours) if value == colour]
    return (places[0], places[-1]) if places else None


def places(image, colour):
    """The (x, y) of every pixel of the colour. A match across two pixels
    moves the search on by one byte only, so that it hides no pixel."""
    needle = colour.to_bytes(3, "little")
    pixels, stride = image.pixels, image.stride
    offset = pixels.find(needle)
    while offset >= 0:
        if offset % 4 == 0:
            yield offset % stride // 4, offset // stride
        offset = pixels.find(needle, offset + (4 if offset % 4 == 0 else 1))


def stray_colours(image, label):
    """The 0xRRGGBB colours of the image that are not the look's, outside
    the score label's box at the top left, (width, height) in device pixels,
    whose text is smoothed: none where nothing is resampled or blended."""
    pixels, stride = words(image), image.stride // 4
    return {pixels[y * stride + x] & 0xFFFFFF for y in range(image.height) for x in range(image.width)
            if not (x < label[0] and y < label[1])} - LOOK


def count(image, colour, box=None):
    """How many pixels of the colour, within box (x0, y0, x1, y1) if given."""
    if box is None:
        return sum(1 for _ in places(image, colour))
    x0, y0, x1, y1 = box
    return sum(1 for x, y in places(image, colour) if x0 <= x < x1 and y0 <= y < y1)


_BLUE_SHADE = re.compile(rb"(?=[\x01-\xff]\x00\x00\xff)")


def blue_shades(image):
    """The (x, y) of every pixel of blue on black, pure or blended by the
    text's smoothing: red and green 0, blue above 0."""
    stride = image.stride
    for match in _BLUE_SHADE.finditer(image.pixels):
        offset = match.start()
        if offset % 4 == 0:
            yield offset % stride // 4, offset // stride


def player_paddle(image):
    """The device rows of green in the player's paddle's column, or None."""
    return run_of(column(image, device(8, image.ratio)), GREEN)


def computer_paddle(image):
    """The device rows of green in the visible part of the computer's paddle's
    column, or None."""
    return run_of(column(image, device(1012, image.ratio)), GREEN)


def ball_over_computer_paddle(image):
    """Whether any of the ball shows in the computer's paddle's columns, where
    it would hide some of the paddle's green."""
    left = device(COMPUTER_LEFT, image.ratio)
    return any(x >= left for colour in BALL for x, _ in places(image, colour))


def ball_at(image):
    """(x, y): the leftmost and topmost device pixel of the ball's white, or
    None."""
    found = list(places(image, WHITE))
    if not found:
        return None
    return min(x for x, _ in found), min(y for _, y in found)


def leftmost_white(image):
    return min((x for x, _ in places(image, WHITE)), default=None)


def fraction_lit(image, box):
    """The share of pixels that are not black in a logical box (x0, y0, x1, y1),
    clipped to the image."""
    ratio = image.ratio
    x0, y0, x1, y1 = (device(value, ratio) for value in box)
    x0, y0 = max(x0, 0), max(y0, 0)
    x1, y1 = min(x1, image.width), min(y1, image.height)
    if x1 <= x0 or y1 <= y0:
        return 0.0
    lit = 0
    for y in range(y0, y1):
        lit += sum(1 for value in row(image, y)[x0:x1] if value != BLACK)
    return lit / ((x1 - x0) * (y1 - y0))


def menu_at(image, x, y):
    """Whether a menu stands with its top-left corner at the logical point
    (x, y), give or take 3 pixels: lit right below it, dark to the left of it
    and above it (the field there is black, apart from the ball)."""
    left = fraction_lit(image, (x - 10, y + 3, x - 3, y + 30))
    above = fraction_lit(image, (x + 3, y - 10, x + 100, y - 3))
    return fraction_lit(image, below(x, y)) > 0.9 and left < 0.5 and above < 0.5


def below(x, y):
    """The logical box right below the point (x, y), where a menu opened
    there shows."""
    return x + 3, y + 3, x + 100, y + 30


def menu_near(image, x, y):
    """Whether anything lit (a menu or another window) covers most of the
    field right below the logical point (x, y)."""
    return fraction_lit(image, below(x, y)) > 0.5


def score_text(image):
    """The score label's text right of the player's paddle (which may stand
    over the label): its blue pixels (position and shade), or None while
    anything else (the ball) shows there."""
    left = device(PADDLE_WIDTH, image.ratio)
    width, height = device(LABEL[0], image.ratio), device(LABEL[1], image.ratio)
    text = []
    for y in range(height):
        for x, value in enumerate(row(image, y)[left:width], left):
            if value & 0xFFFF00:  # neither black nor a shade of blue
                return None
            if value:
                text.append((x, y, value))
    return frozenset(text)


def step_rate(looks, ratio):
    """Steps per second from looks (seconds, the x of the ball's leftmost
    white in device pixels, or None). On each straight stretch between the
    side walls the steps taken are the distance over the pixels of one step,
    a whole number; a least-squares line of the looks' times against those
    steps, one slope for all stretches, gives the seconds per step (the
    times, not the steps, carry the looks' uncertainty). Returns (rate, the
    seconds seen on stretches, the largest distance from a whole step, the
    stretches)."""
    per_step = PIXELS_PER_STEP * ratio
    stretches, stretch = [], []
    for at, x in list(looks) + [(None, None)]:
        in_view = x is not None and 40 * ratio < x < 960 * ratio
        heading = stretch[-1][1] - stretch[0][1] if stretch else 0
        turned = in_view and heading != 0 and (x - stretch[-1][1]) * heading < 0
        if not in_view or turned:
            if len(stretch) >= 3:
                stretches.append(stretch)
            stretch = []
        if in_view:
            stretch.append((at, x))
    covariance = variance = 0.0
    off_step = 0.0
    for stretch in stretches:
        steps = [abs(x - stretch[0][1]) / per_step for _, x in stretch]
        off_step = max([off_step] + [abs(s - round(s)) for s in steps])
        steps = [round(s) for s in steps]
        times = [at for at, _ in stretch]
        mean_t, mean_s = sum(times) / len(times), sum(steps) / len(steps)
        covariance += sum((t - mean_t) * (s - mean_s) for t, s in zip(times, steps))
        variance += sum((s - mean_s) ** 2 for s in steps)
    seen = sum(stretch[-1][0] - stretch[0][0] for stretch in stretches)
    rate = variance / covariance if covariance > 0 else 0.0
    return rate, seen, off_step, stretches


def watch_ball(screenshot, seconds):
    """Looks at the ball's leftmost white as often as the screen can be read
    for the given seconds; each look timed at the middle of its read."""
    looks = []
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        before = time.monotonic()
        x = leftmost_white(screenshot())
        looks.append(((before + time.monotonic()) / 2, x))
    return looks
