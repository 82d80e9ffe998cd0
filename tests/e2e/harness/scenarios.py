# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The game as a person plays it, once for every front end: each scenario
starts the program through a driver, plays it and checks what it shows.

Every wait is a bounded poll for the state expected; on failure a check says
what it saw last. A check that cannot look (the paddle out of view, the ball
never on a straight stretch) fails."""
import collections
import math
import time

from . import looks
from .driver import ERROR_EXIT, GAME
from .looks import device

SCENARIOS = collections.OrderedDict()
TALLER_THAN_THE_FIELD = 11  # "Make Paddle Bigger"s: 26.5 + 110 field units, the field 135.5


class Failed(AssertionError):
    pass


def scenario(function):
    """Registers a scenario under its name."""
    SCENARIOS[function.__name__] = function
    return function


def check(condition, message):
    if not condition:
        raise Failed(message)


def poll(look, wanted, seconds, what):
    """Looks until the look gives what is wanted; fails after `seconds` with
    what it saw last. Returns the look that was wanted."""
    deadline = time.monotonic() + seconds
    while True:
        seen = look()
        if wanted(seen):
            return seen
        if time.monotonic() > deadline:
            raise Failed(f"{what}: not seen within {seconds} s; last seen {describe(seen)}")
        time.sleep(0.01)


def stays(look, wanted, seconds, what):
    """Looks for `seconds` and fails at the first look that is not wanted."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        seen = look()
        if not wanted(seen):
            raise Failed(f"{what}: broken, seen {describe(seen)}")
        time.sleep(0.01)


def describe(seen):
    if isinstance(seen, bytes):
        return f"{len(seen)} bytes"
    if hasattr(seen, "pixels"):
        return f"a screenshot ({seen.width} x {seen.height})"
    return repr(seen)[:300]


class Game:
    """The game under a driver, with the steps the scenarios share."""

    def __init__(self, driver, log):
        self.driver, self.log = driver, log
        self.ratio = driver.ratio()
        self.client = looks.design_client(self.ratio)
        # Where the client is cut to whole device pixels, the field's rows
        # map onto a little fewer of them, and an edge may fall a device row
        # either way of where the design's rows put it.
        self.slack = 0 if self.client == looks.CLIENT else 1

    def near(self, rows, expected):
        """Whether device rows (first, last) are the expected ones, within the
        slack."""
        return rows is not None and all(abs(a - b) <= self.slack for a, b in zip(rows, expected))

    def start(self):
        self.driver.start(GAME)
        return self

    def screen(self):
        return self.driver.screenshot()

    def d(self, value):
        return device(value, self.ratio)

    def running(self):
        check(self.driver.ended(0) is None, "the game ended")

    def open_menu(self, x=500, y=500):
        self.driver.move_pointer(x, y)
        self.driver.click("right")
        poll(self.screen, lambda image: looks.menu_at(image, x, y), 3, f"a menu at the pointer {x},{y}")

    def close_menu_by(self, key, x=500, y=500):
        self.driver.press_key(key)
        poll(self.screen, lambda image: not looks.menu_near(image, x, y), 3, f"the menu closed by {key}")

    def cheat(self, downs):
        """Opens the Cheats menu and picks its command `downs` Down presses
        away: 1 Make Paddle Bigger, 2 Stop Computer Paddle, 3 Get Rid of
        Computer, 4 Slow Ball Down."""
        self.open_menu()
        for _ in range(downs):
            self.driver.press_key("Down")
        self.close_menu_by("Return")

    def paddle_while_still(self, seconds=0.6):
        """The computer paddle's green rows while it stands still: most of the
        looks over `seconds` see the same rows (the ball crossing the column
        hides some green now and then). Fails for a paddle that moves or is
        out of view."""
        seen = collections.Counter()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline or sum(seen.values()) < 5:
            seen[looks.computer_paddle(self.screen())] += 1
            time.sleep(0.02)
        rows, times = seen.most_common(1)[0]
        check(times >= 0.7 * sum(seen.values()), f"the computer's paddle does not stand still: {dict(seen)}")
        check(rows is not None, "the computer's paddle is out of view")
        return rows

    def stop_computer_paddle(self):
        self.cheat(2)
        return self.paddle_while_still()

    def ending(self, what, seconds=10):
        ending = self.driver.ended(seconds)
        check(ending is not None, f"{what}: the program still runs after {seconds} s")
        self.log(f"{what}: status {ending.status}, ended {ending.seconds:.3f} s after the input")
        return ending

    def rate(self, seconds=6):
        found = looks.watch_ball(self.screen, seconds)
        rate, seen, off, stretches = looks.step_rate(found, self.ratio)
        check(seen > 2.0, f"{len(found)} looks, only {seen:.1f} s on straight stretches")
        check(off < 0.1, f"the ball moved {off:.2f} steps off a whole number of steps")
        self.log(f"ball steps per second seen on screen: {rate:.2f} ({len(found)} looks, {seen:.1f} s on "
                 f"{len(stretches)} stretches)")
        return rate


@scenario
def window_look(game):
    """The window: title "Rallo", a fixed 1016 x 741 client (740 rows where
    741 are no whole device pixels) without minimize or maximize box, the
    ball as its icon."""
    game.start()
    facts = game.driver.window_facts()
    check(facts.title == "Rallo", f"title {facts.title!r}")
    check(facts.client_size == game.client, f"client size {facts.client_size}, not {game.client}")
    check(facts.min_size == game.client and facts.max_size == game.client,
          f"size hints: smallest {facts.min_size}, largest {facts.max_size}")
    check(facts.minimize_box is False, f"minimize box asked for: {facts.minimize_box}")
    check(facts.maximize_box is False, f"maximize box asked for: {facts.maximize_box}")
    check(facts.icons, "no icon")
    icon = next((icon for icon in facts.icons if (icon.width, icon.height) == (32, 32)), None)
    check(icon, f"no 32 x 32 icon among {[(i.width, i.height) for i in facts.icons]}")
    opaque = {icon.pixel(x, y) for y in range(32) for x in range(32) if icon.alpha(x, y) == 255}
    check(set(looks.BALL) <= opaque, f"the icon lacks the ball's colours: {sorted(map(hex, opaque))}")
    corners = [icon.alpha(x, y) for x in (0, 31) for y in (0, 31)]
    check(corners == [0] * 4, f"the icon's corners are not transparent: alphas {corners}")


@scenario
def field_look(game):
    """The field: the paddles 15 x 143 green in a one-pixel black outline, the
    player's at its design place; the score's blue text in its 321 x 17 box;
    the ball's white, light grey and grey, at a whole device pixel ratio
    each picture pixel a solid block."""
    game.start()
    d, ratio = game.d, game.ratio
    # A window may be on screen a moment before its first frame is.
    image = poll(game.screen, looks.player_paddle, 3, "the field drawn")
    size = tuple(d(side) for side in game.client)
    check((image.width, image.height) == size, f"screenshot {image.width} x {image.height}, not {size}")
    top, bottom = d(looks.PADDLE_TOP), d(looks.PADDLE_TOP + looks.PADDLE_HEIGHT)
    rows = (top + d(1), bottom - d(1) - 1)
    # The ball may cover part of the paddle for a moment.
    deadline = time.monotonic() + 3
    while not game.near(looks.player_paddle(image), rows) and time.monotonic() < deadline:
        image = game.screen()
    check(game.near(looks.player_paddle(image), rows),
          f"the player's paddle's green rows {looks.player_paddle(image)}, not {rows}")
    across = looks.row(image, d(400))
    green = looks.run_of(across[:d(40)], looks.GREEN)
    check(green == (d(1), d(16) - 1), f"the player's paddle's green columns {green}, not {(d(1), d(16) - 1)}")
    outline = set(across[:d(1)] + across[d(16):d(17)])
    check(outline == {looks.BLACK}, f"the paddle's outline {sorted(map(hex, outline))}")

    # The score label: blue text inside its box, none outside (the ball
    # may cover part of it for a moment).
    width, height = d(looks.LABEL[0]), d(looks.LABEL[1])

    def text(image):
        found = list(looks.blue_shades(image))
        inside = sum(1 for x, y in found if x < width and y < height)
        pure = looks.count(image, looks.BLUE, (0, 0, width, height))
        return inside, len(found) - inside, pure
    seen = poll(lambda: text(game.screen()), lambda seen: seen[0] >= 100 * ratio * ratio and seen[2] > 0, 3,
                "the score's blue text in its box: 100 blue pixels or more, some pure blue "
                "(blue pixels inside, outside, pure blue inside)")
    check(seen[1] == 0, f"{seen[1]} blue pixels outside the score label's box")

    # The computer's paddle, once it is all in view and the ball is clear of
    # its columns, whose green or outline the ball passing over would hide:
    # 143 green rows behind its outline at x 1008.
    def whole(image):
        rows = looks.computer_paddle(image)
        return rows and rows[0] > d(2) and rows[1] < d(738) and rows[1] - rows[0] + 1 == d(143) and \
            not looks.ball_over_computer_paddle(image)
    image = poll(game.screen, whole, 3, "the computer's paddle all in view, 143 green rows, the ball clear of it")
    rows = looks.computer_paddle(image)
    check(rows[1] - rows[0] + 1 == d(143), f"the computer's paddle's green rows {rows}")
    across = looks.row(image, (rows[0] + rows[1]) // 2)
    left = d(looks.COMPUTER_LEFT)
    check(set(across[left:left + d(1)]) == {looks.BLACK} and set(across[left + d(1):]) == {looks.GREEN},
          f"the computer's paddle's row {[hex(value) for value in across[left:]]}")

    # The ball, all in view.
    def ball(image):
        return all(looks.count(image, colour) for colour in looks.BALL) and \
            sum(looks.count(image, colour) for colour in looks.BALL) >= 400 * ratio * ratio
    image = poll(game.screen, ball, 3, "the ball's white, light grey and grey, 400 pixels or more")
    if ratio == int(ratio) and ratio > 1:
        step = int(ratio)
        for colour in looks.BALL:
            for x, y in looks.places(image, colour):
                x0, y0 = x - x % step, y - y % step
                block = {image.pixel(x0 + i, y0 + j) for i in range(step) for j in range(step)}
                check(block == {colour}, f"the ball's pixels at {x0},{y0} are no solid {step} x {step} block")


@scenario
def fits_the_screen(game):
    """On the screen it opens on, at the size the screen leaves it: the whole
    frame on the available area; every pixel a colour of the look (the
    paddles' edges on whole device pixels, the ball unblended); the pointer
    at the client's top and bottom rows taking the player's paddle to the
    walls; a serve; the menu; a key that ends the game."""
    game.start()
    frame, area = game.driver.placement()
    facts = game.driver.window_facts()
    game.log(f"window {frame[2]} x {frame[3]} at {frame[0]},{frame[1]} with its frame, client "
             f"{facts.client_size} logical pixels at ratio {game.ratio:g}, on the available area {area}")
    check(area[0] <= frame[0] and area[1] <= frame[1] and frame[0] + frame[2] <= area[0] + area[2] and
          frame[1] + frame[3] <= area[1] + area[3], f"the window {frame} runs past the available area {area}")
    # At a fractional ratio Qt on X11 may round the client a device pixel
    # short of the size it asks for: a logical pixel either way.
    asked = facts.min_size
    check(asked == facts.max_size and asked and
          all(abs(a - b) <= (0 if game.ratio == int(game.ratio) else 1) for a, b in zip(asked, facts.client_size)),
          f"not a fixed size: {facts.client_size}, smallest {facts.min_size}, largest {facts.max_size}")
    # The player's paddle's column, wherever the fit put it.
    column = lambda image: looks.run_of(looks.column(image, math.floor(8 * image.width / looks.CLIENT[0])),
                                        looks.GREEN)
    image = poll(game.screen, column, 3, "the field drawn")
    scale = image.height / looks.CLIENT[1]  # device pixels per design pixel
    game.log(f"{image.width} x {image.height} device pixels: {scale:.4f} of them a design pixel")
    # At the screen's own scale where that fits, else as large as the area
    # lets it be: the frame within a tenth of the area's width or height, or
    # within a title bar's 32 logical pixels at the ratio (the program counts
    # the frame as its window system tells it, and under Wine that is
    # Windows' own frame at the DPI, larger than the window manager's).
    at_scale = abs(image.height - game.d(game.client[1])) <= 1
    fills = any(frame[i] >= area[i] - max(0.1 * area[i], 32 * game.ratio) for i in (2, 3))
    check(at_scale or fills, f"{image.width} x {image.height} device pixels: neither the design's at ratio "
          f"{game.ratio:g} nor filling the available area {area}")
    label = (math.ceil(looks.LABEL[0] * scale) + 1, math.ceil(looks.LABEL[1] * scale) + 1)
    stray = looks.stray_colours(image, label)
    check(not stray, f"blended colours: {sorted(map(hex, stray))[:8]}")

    rows = facts.client_size[1]  # logical
    outline = math.ceil(scale) + 1  # device rows: the outline, and one either way
    game.driver.move_pointer(100, 0)
    poll(lambda: column(game.screen()), lambda green: green and green[0] <= outline, 2,
         "the player's paddle at the top wall under the pointer's top row")
    # Near the bottom the paddle runs past it; at the last row only its
    # outline's top row is left in view.
    game.driver.move_pointer(100, rows - 10)
    near = math.floor((rows - 10) * game.ratio)
    poll(lambda: column(game.screen()), lambda green: green and green[1] == image.height - 1 and
         abs(green[0] - near) <= outline, 2, f"the player's paddle from device row {near} past the bottom")
    game.driver.move_pointer(100, (image.height - 1) / game.ratio)  # the last device row
    poll(lambda: column(game.screen()), lambda green: green is None, 2,
         "the player's paddle at the bottom wall under the client's last row, only its outline in view")

    start = looks.ball_at(image)
    poll(lambda: looks.ball_at(game.screen()), lambda at: at and at != start, 3, f"the ball served, away from {start}")
    game.open_menu(100, 100)
    game.close_menu_by("Escape", 100, 100)
    game.driver.press_key("Shift")
    ending = game.ending("Shift")
    check(ending.status == 0, f"status {ending.status}")


@scenario
def first_rally_starts_without_input(game):
    """With no input at all, the ball is served: it leaves its design place
    and moves."""
    game.start()
    first = poll(game.screen, looks.ball_at, 3, "the ball")
    start = looks.ball_at(first)
    moved = poll(lambda: looks.ball_at(game.screen()), lambda at: at and at != start, 3, f"the ball away from {start}")
    design = (game.d(352), game.d(304), game.d(384), game.d(336))
    inside = lambda at: design[0] <= at[0] < design[2] and design[1] <= at[1] < design[3]
    check(not (inside(start) and inside(moved)), f"the ball stays at its design place: {start}, {moved}")


@scenario
def step_rate(game):
    """The ball steps 64 +- 0.5 times a second, as seen on screen."""
    game.start()
    rate = game.rate()
    check(abs(rate - 64) <= 0.5, f"{rate:.2f} steps a second, not 64 +- 0.5")


@scenario
def frames_shown_with_the_pointer_resting(game):
    """With the pointer resting on the field the screen goes on showing the
    ball's steps: no quarter of a second without a new frame over 4 s, from
    a second after the pointer came to rest (a browser may stop showing a
    worker's frames then)."""
    game.start()
    game.driver.move_pointer(500, 400)
    time.sleep(1)
    found = looks.watch_ball(game.screen, 4)
    changes = [at for (at, x), (_, before) in zip(found[1:], found) if x != before]
    check(changes, f"the ball never moved on screen in {len(found)} looks")
    times = [found[0][0]] + changes + [found[-1][0]]
    gap = max(later - earlier for earlier, later in zip(times, times[1:]))
    game.log(f"new frames a second seen with the pointer resting: {len(changes) / (found[-1][0] - found[0][0]):.1f} "
             f"({len(found)} looks, the longest without one {gap:.2f} s)")
    check(gap < 0.25, f"the screen showed no new frame for {gap:.2f} s with the pointer resting")


@scenario
def slow_ball_down(game):
    """Two "Slow Ball Down" (1 ms to 21 ms) halve the rate: 32 +- 0.5."""
    game.start()
    game.cheat(4)
    game.cheat(4)
    rate = game.rate()
    check(abs(rate - 32) <= 0.5, f"{rate:.2f} steps a second, not 32 +- 0.5")


@scenario
def paddle_follows_pointer(game):
    """The player's paddle hangs from the pointer: its top at the pointer's y."""
    game.start()
    d = game.d
    for y in (200, 500, 40, 700):
        game.driver.move_pointer(100, y)
        expected = (d(y) + d(1), min(d(y + looks.PADDLE_HEIGHT) - d(1) - 1, d(game.client[1]) - 1))
        poll(lambda: looks.player_paddle(game.screen()), lambda rows: game.near(rows, expected), 2,
             f"the player's paddle's green rows {expected} under the pointer at y {y}")


@scenario
def pointer_entering_sets_paddle(game):
    """A pointer that comes onto the client in one jump from off the window
    (warped, a pen coming into range) and stays there sets the player's
    paddle all the same: where a Wayland compositor sends the window only an
    enter event, no motion, the paddle's top is at the pointer's y."""
    game.start()
    d, y = game.d, 600
    game.driver.move_pointer(100, y)
    expected = (d(y) + d(1), d(game.client[1]) - 1)
    poll(lambda: looks.player_paddle(game.screen()), lambda rows: game.near(rows, expected), 2,
         f"the player's paddle's green rows {expected} under the pointer come in at y {y}")


@scenario
def menu_opens_on_right_click_at_pointer(game):
    """Left and middle clicks open nothing; a right click opens the menu at the
    pointer; Escape closes it without ending the game."""
    game.start()
    x, y = 400, 300
    game.driver.move_pointer(x, y)
    for button in ("left", "middle"):
        game.driver.click(button)
        stays(lambda: looks.fraction_lit(game.screen(), looks.below(x, y)), lambda lit: lit <= 0.5,
              0.6, f"nothing opened by a {button} click (the share lit right below the pointer)")
    game.open_menu(x, y)
    game.close_menu_by("Escape", x, y)
    stays(lambda: game.driver.ended(0), lambda ending: ending is None, 0.3, "the game runs on after Escape")


@scenario
def make_paddle_bigger(game):
    """"Make Paddle Bigger" adds 10 field units (about 55 pixels at the design
    size) to the player's paddle, its top unchanged."""
    game.start()
    d = game.d
    game.driver.move_pointer(100, 200)
    before = poll(lambda: looks.player_paddle(game.screen()), lambda rows: game.near(rows[:1] if rows else None,
                                                                                     (d(201),)), 2,
                  "the player's paddle under the pointer")
    game.cheat(1)
    game.driver.move_pointer(100, 200)
    # The paddle's edges fall on whole logical pixels, each at the device
    # pixel nearest to it; the green ends one logical pixel above the bottom.
    bottom = 200 + round(looks.PADDLE_HEIGHT + looks.BIGGER)
    expected = (before[0], d(bottom - 1) - 1)
    poll(lambda: looks.player_paddle(game.screen()), lambda rows: game.near(rows, expected), 2,
         f"the grown paddle's green rows {expected} ({d(bottom) - d(200 + looks.PADDLE_HEIGHT)} device pixels "
         "taller)")


@scenario
def stop_computer_paddle(game):
    """"Stop Computer Paddle": the computer's paddle, which moved, stands still."""
    game.start()
    # Against the first look, not between two looks in a row: two reads a
    # few milliseconds apart, repeated at about the frame rate, can fall in
    # the same frame every time.
    first = poll(lambda: looks.computer_paddle(game.screen()), bool, 3, "the computer's paddle in view")
    poll(lambda: looks.computer_paddle(game.screen()), lambda rows: rows and rows != first, 2,
         f"the computer's paddle moving from {first}")
    rows = game.stop_computer_paddle()
    stays(lambda: game.paddle_while_still(0.3), lambda seen: seen == rows, 1.0, f"the paddle still at {rows}")


@scenario
def get_rid_of_computer(game):
    """"Get Rid of Computer": the computer's paddle leaves the field."""
    game.start()
    poll(lambda: looks.computer_paddle(game.screen()), bool, 3, "the computer's paddle in view")
    game.cheat(3)
    poll(lambda: looks.computer_paddle(game.screen()), lambda rows: rows is None, 2, "the computer's paddle gone")
    stays(lambda: looks.computer_paddle(game.screen()), lambda rows: rows is None, 0.5,
          "the computer's paddle out of view")


@scenario
def closing_the_menu_does_not_serve_again(game):
    """Closing the menu is no return to the window: the stopped computer
    paddle does not jump."""
    game.start()
    rows = game.stop_computer_paddle()
    for _ in range(2):
        game.open_menu()
        game.close_menu_by("Escape")
        check(game.paddle_while_still() == rows, f"a closed menu re-served: the paddle left {rows}")
    game.running()


@scenario
def returning_to_the_window_serves_again(game):
    """Switching to another window and back serves again: the computer's
    paddle, removed and stopped, jumps back into view and stays still there,
    and the score stays."""
    game.start()
    score = lambda: poll(lambda: looks.score_text(game.screen()), bool, 3, "the score label clear of the ball")
    earlier = [score()]
    # The score only rises: the player's paddle, taller than the field and
    # hung from its top, misses nothing, and the computer's is gone.
    for _ in range(TALLER_THAN_THE_FIELD):
        game.cheat(1)
    game.cheat(3)
    game.driver.move_pointer(500, 0)
    poll(lambda: looks.computer_paddle(game.screen()), lambda rows: rows is None, 2, "the computer's paddle gone")
    # Two points, so that a score put back to 0 shows, even with a point
    # scored at once after it.
    for _ in range(2):
        earlier.append(poll(score, lambda text: text not in earlier, 10, "a point scored"))
    # A ball that meets the top-left corner can pass above the paddle and
    # take a point back, which looks like a score put back: a second return
    # tells that rare chance from a return that resets the score every time.
    for attempt in range(2):
        if attempt:
            game.cheat(3)
            poll(lambda: looks.computer_paddle(game.screen()), lambda rows: rows is None, 2,
                 "the computer's paddle gone again")
        game.driver.switch_away()
        stays(lambda: looks.computer_paddle(game.screen()), lambda rows: rows is None, 0.5,
              "no rally while the game is in the background: the computer's paddle out of view")
        shown = score()
        game.driver.switch_back()
        poll(lambda: looks.computer_paddle(game.screen()), bool, 2, "the computer's paddle served back into view")
        # The score once the repaint that served the paddle is done: the same
        # on two looks 30 ms apart.
        after = poll(lambda: (score(), time.sleep(0.03), score())[::2], lambda two: two[0] == two[1], 2,
                     "the score settled")[0]
        if after == shown or after not in earlier:
            break
        earlier += [shown, after]
    check(after == shown or after not in earlier, "the score went back to one it showed before the return")
    game.paddle_while_still()
    game.running()


@scenario
def shift_ends_the_game(game):
    """Shift alone ends the game with status 0."""
    game.start()
    game.driver.press_key("Shift")
    ending = game.ending("Shift")
    check(ending.status == 0, f"status {ending.status}")


@scenario
def close_box_ends_the_game(game):
    """The close box ends the game with status 0."""
    game.start()
    game.driver.press_close_box()
    ending = game.ending("close box")
    check(ending.status == 0, f"status {ending.status}")


@scenario
def endings_are_bounded(game):
    """The game ends many times in a row, by Shift and by the close box in
    turn, at once or a moment after it shows: each time with status 0 and
    within a second of the input, whatever the toolkit's teardown does.
    Rounds: the driver option endings=N (20 unless given)."""
    rounds = int(game.driver.options.get("endings", 20))
    times = []
    for turn in range(rounds):
        how = ("Shift", "close box")[turn % 2]
        game.start()
        time.sleep((0, 0.05, 0.3)[turn % 3])
        if how == "Shift":
            game.driver.press_key("Shift")
        else:
            game.driver.press_close_box()
        ending = game.driver.ended(5)
        check(ending is not None, f"ending {turn + 1} of {rounds} ({how}): the program still runs 5 s after it")
        check(ending.status == 0, f"ending {turn + 1} of {rounds} ({how}): status {ending.status}; "
                                  f"stderr: {ending.stderr[-2000:]!r}")
        check(ending.seconds <= 1.0, f"ending {turn + 1} of {rounds} ({how}): {ending.seconds:.3f} s after the input")
        times.append(ending.seconds)
        game.driver.stop()
    times.sort()
    game.log(f"{rounds} endings, each within a second: median {times[len(times) // 2]:.3f} s, "
             f"slowest {times[-1]:.3f} s")


def error_exit(game, error, report, state):
    game.driver.start(ERROR_EXIT, [error])
    ending = game.ending(f"{error} overflow", 60)
    check(ending.status == 1, f"status {ending.status}; stderr: {ending.stderr!r}")
    check(any(line.startswith(report) for line in ending.stderr.splitlines()),
          f"no line {report!r}... on stderr: {ending.stderr!r}")
    check(ending.dialogs is not None, "the driver cannot see the report window")
    check(ending.dialogs.count("Rallo") == 1, f"not one report window titled Rallo; dialogs seen: {ending.dialogs}")
    lines = ending.stdout.splitlines()
    for line in state:
        check(line in lines, f"no line {line!r} in the state printed: {ending.stdout!r}")


@scenario
def score_overflow(game):
    """A score raised past 32767 ends the program with status 1 and its report;
    the score stays 32767 and its caption as it was."""
    error_exit(game, "score", "rallo: Run-time error: Overflow: Score cannot be raised past 32767",
               ["Score 32767", "Caption Score: 0"])


@scenario
def period_overflow(game):
    """"Slow Ball Down" past the longest period ends the program with status 1
    and its report; the period stays."""
    error_exit(game, "period", "rallo: Run-time error: Overflow: Timer1.Interval", ["Interval 2147483642"])
