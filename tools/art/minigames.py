# SPDX-License-Identifier: MIT
"""Art of the touch toys and games: backgrounds, burst clips and controllers of the popping balloons."""
import json
import os

import math

import anims
from stage import BALLOON_COLOURS, cloud
from svgkit import (OUTLINE, P, circle, ellipse, group, line, linear_gradient, path, polygon, radial_gradient, rect,
                    rounded_star, shine, star_points, write)
from ui import arrow_left, round_button

W, H = 1920, 1080


def hills(top_left, top_right, fill, dark):
    # The outline's closing sides lie beyond the picture's edges, where no window shows them.
    return path(f"M-30,{top_left + 3} C480,{top_left - 90} 900,{top_right + 60} 1950,{top_right} L1950,1120 L-30,1120 Z",
                fill, width=10) + path(f"M-30,{top_left + 61} C600,{top_left - 10} 1200,{top_right + 120} 1950,"
                                       f"{top_right + 71}", None, dark, 10, opacity=0.35)


def sky_background(folder):
    """A bright open sky over two rows of hills: the balloons' playground."""
    defs = [linear_gradient("sky", [(0, "#6cc8ff"), (0.7, "#c9f0ff"), (1, "#e8fbff")])]
    parts = [rect(-10, -10, W + 20, H + 20, "url(#sky)", stroke=None, width=0),
             circle(1700, 150, 90, "#fff1a6", stroke=None, width=0, opacity=0.6),
             circle(1700, 150, 66, P["yellow"], width=8),
             cloud(260, 170, 1.3), cloud(980, 110, 1.0), cloud(1380, 300, 0.8), cloud(560, 380, 0.7),
             hills(930, 880, "#8fe08a", P["green_dark"]), hills(1000, 1010, P["green"], P["green_dark"])]
    for x, colour in ((180, P["pink"]), (420, P["yellow"]), (760, P["red"]), (1210, P["purple"]),
                      (1550, P["orange"]), (1800, P["pink"])):
        parts.append(circle(x, 1040, 14, colour, width=5) + circle(x, 1040, 5, P["yellow"], stroke=None, width=0))
    write(folder, "sky.svg", W, H, parts, defs)


def playroom_background(folder, name, top, bottom, dots, mat=None):
    """A soft wall with confetti dots; `mat` (top, bottom px) draws the rug where the toys can be dropped."""
    defs = [linear_gradient(name, [(0, top), (1, bottom)])]
    parts = [rect(-10, -10, W + 20, H + 20, f"url(#{name})", stroke=None, width=0)]
    for i in range(46):
        x = (i * 397) % W
        y = (i * 211 + (i % 3) * 70) % H
        parts.append(circle(x, y, 10 + (i * 7) % 16, dots[i % len(dots)], stroke=None, width=0, opacity=0.35))
    if mat:
        m_top, m_bottom = mat
        parts.append(rect(150, m_top, W - 300, m_bottom - m_top, "#fff6e0", rx=90, width=10, opacity=0.85))
        parts.append(rect(185, m_top + 35, W - 370, m_bottom - m_top - 70, None, rx=70, stroke=P["orange"], width=8,
                          opacity=0.6))
    write(folder, f"{name}.svg", W, H, parts, defs)


# --- spinners ----------------------------------------------------------------------------------

SPINNER = 400  # px square; the spinner turns about the centre


def lobes(count, reach, angle=-90):
    c = SPINNER / 2
    return [(c + reach * math.cos(math.radians(angle + i * 360 / count)),
             c + reach * math.sin(math.radians(angle + i * 360 / count))) for i in range(count)]


def hub(fill, dark):
    c = SPINNER / 2
    return [circle(c, c, 54, P["white"], width=10), circle(c, c, 32, fill, width=8), circle(c, c, 12, dark, stroke=None,
                                                                                          width=0)]


def lobed_spinner(count, fill, dark, weight, reach=120, lobe=62):
    """Arms out to round weights: the classic fidget spinner with two, three or four lobes."""
    c = SPINNER / 2
    points = lobes(count, reach)
    arms = [line(c, c, x, y, OUTLINE, 104) for x, y in points] + [line(c, c, x, y, fill, 84) for x, y in points]
    weights = []
    for x, y in points:
        weights += [circle(x, y, lobe, fill, width=10), circle(x, y, lobe * 0.52, weight, width=8),
                    shine(x - lobe * 0.35, y - lobe * 0.4, lobe * 0.22, lobe * 0.1, -35, 0.6)]
    return arms + [circle(c, c, 80, fill, stroke=None, width=0)] + weights + hub(fill, dark)


def flower_spinner(petals, fill, centre):
    c = SPINNER / 2
    parts = []
    for i in range(petals):
        angle = i * 360 / petals
        parts.append(group([ellipse(0, -100, 52, 92, fill[i % len(fill)], width=10),
                            ellipse(0, -120, 16, 34, P["white"], stroke=None, width=0, opacity=0.5)],
                           f"translate({c},{c}) rotate({angle:.1f})"))
    return parts + hub(centre, P["orange_dark"])


def pinwheel_spinner(colours):
    c = SPINNER / 2
    parts = []
    for i, colour in enumerate(colours):
        blade = path("M0,0 L0,-180 C70,-170 110,-110 100,-40 Z", colour, width=10)
        parts.append(group([blade], f"translate({c},{c}) rotate({i * 360 / len(colours):.1f})"))
    return parts + hub(P["yellow"], P["yellow_dark"])


def star_spinner(fill, dark):
    c = SPINNER / 2
    return [rounded_star(c, c, 190, 90, fill, 5, width=12), polygon(star_points(c, c, 120, 60, 5), dark, width=0,
                                                                    stroke=None, opacity=0.35)] + hub(fill, dark)


def ring_spinner(fill, dark, balls):
    c = SPINNER / 2
    parts = [circle(c, c, 150, None, OUTLINE, 64), circle(c, c, 150, None, fill, 44)]
    for i, (x, y) in enumerate(lobes(6, 150)):
        parts += [circle(x, y, 40, balls[i % len(balls)], width=9), shine(x - 12, y - 14, 10, 5, -35, 0.7)]
    return parts + hub(fill, dark)


SPINNERS = {
    "spinner_red": lambda: lobed_spinner(3, P["red"], P["red_dark"], P["yellow"]),
    "spinner_blue": lambda: lobed_spinner(4, P["blue"], P["blue_dark"], P["white"], reach=118, lobe=54),
    "spinner_green": lambda: lobed_spinner(2, P["green"], P["green_dark"], P["pink"], reach=130, lobe=66),
    "spinner_flower": lambda: flower_spinner(6, [P["pink"], P["purple"]], P["yellow"]),
    "spinner_pinwheel": lambda: pinwheel_spinner([P["red"], P["yellow"], P["green"], P["blue"]]),
    "spinner_star": lambda: star_spinner(P["yellow"], P["orange_dark"]),
    "spinner_ring": lambda: ring_spinner(P["purple"], P["purple_dark"], [P["red"], P["yellow"], P["teal"]]),
}


def spinners(folder):
    for name, draw in SPINNERS.items():
        write(folder, f"{name}.svg", SPINNER, SPINNER, draw())


# --- bubble wrap -------------------------------------------------------------------------------

BUBBLE = 170  # px


def bubbles(folder):
    c = BUBBLE / 2
    defs = [radial_gradient("dome", [(0, "#ffffff"), (0.35, "#e6f8ff"), (1, "#8fd3f5")], 0.38, 0.32, 0.7)]
    write(folder, "bubble.svg", BUBBLE, BUBBLE, [
        circle(c, c + 6, 72, "#5aa9d6", stroke=None, width=0, opacity=0.5),
        circle(c, c, 72, "url(#dome)", stroke="#3b82b8", width=7),
        ellipse(c - 26, c - 28, 20, 12, P["white"], stroke=None, width=0, opacity=0.95),
        circle(c + 24, c + 26, 7, P["white"], stroke=None, width=0, opacity=0.7)], defs)
    creases = [path("M50,70 L75,88 L62,110", None, "#6a9fc0", 6), path("M112,60 L96,86 L122,100", None, "#6a9fc0", 6),
               path("M80,118 L92,96", None, "#6a9fc0", 5)]
    write(folder, "bubble_pressed.svg", BUBBLE, BUBBLE, [
        circle(c, c, 66, "#b8dcef", stroke="#3b82b8", width=6),
        polygon(star_points(c, c, 52, 30, 7, -80), "#d6edf8", stroke=None, width=0)] + creases)


def bubble_sheet(folder, name, w, h, fill, border):
    write(folder, f"{name}.svg", w, h, [rect(8, 8, w - 16, h - 16, fill, rx=60, stroke=border, width=12),
                                        rect(40, 40, w - 80, h - 80, None, rx=40, stroke=P["white"], width=6,
                                             opacity=0.6)])


# --- buttons of the toys -----------------------------------------------------------------------

def spin_arrows(c, s, colour=P["white"]):
    r = s * 0.24
    return "".join([
        path(f"M{c - r},{c} A{r},{r} 0 0 1 {c + r * 0.7},{c - r * 0.7}", None, OUTLINE, s * 0.11),
        path(f"M{c - r},{c} A{r},{r} 0 0 1 {c + r * 0.7},{c - r * 0.7}", None, colour, s * 0.06),
        path(f"M{c + r},{c} A{r},{r} 0 0 1 {c - r * 0.7},{c + r * 0.7}", None, OUTLINE, s * 0.11),
        path(f"M{c + r},{c} A{r},{r} 0 0 1 {c - r * 0.7},{c + r * 0.7}", None, colour, s * 0.06),
        polygon([(c + r * 0.35, c - r * 1.1), (c + r * 1.05, c - r * 0.75), (c + r * 0.45, c - r * 0.2)], colour,
                width=s * 0.03),
        polygon([(c - r * 0.35, c + r * 1.1), (c - r * 1.05, c + r * 0.75), (c - r * 0.45, c + r * 0.2)], colour,
                width=s * 0.03)])


def spinner_glyph(c, s, colour=P["white"]):
    """A three-lobed spinner turning (two swoosh arcs behind it): spin, unlike the round arrows of
    refresh and restart."""
    lobe, reach = s * 0.1, s * 0.17
    parts = []
    for i in range(3):
        a = math.radians(-90 + i * 120)
        x, y = c + reach * math.cos(a), c + reach * math.sin(a)
        parts += [line(c, c, x, y, OUTLINE, s * 0.1), line(c, c, x, y, colour, s * 0.06)]
    for i in range(3):
        a = math.radians(-90 + i * 120)
        parts.append(circle(c + reach * math.cos(a), c + reach * math.sin(a), lobe, colour, width=s * 0.025))
    parts.append(circle(c, c, s * 0.055, colour, width=s * 0.025))
    r = s * 0.36
    for start in (200, 20):  # two swooshes on opposite sides, sweeping the way the spinner turns
        a0, a1 = math.radians(start), math.radians(start + 70)
        d = (f"M{c + r * math.cos(a0):.1f},{c + r * math.sin(a0):.1f} "
             f"A{r:.1f},{r:.1f} 0 0 1 {c + r * math.cos(a1):.1f},{c + r * math.sin(a1):.1f}")
        parts += [path(d, None, OUTLINE, s * 0.075), path(d, None, colour, s * 0.04)]
    return "".join(parts)


def game_buttons(folder):
    size = 220
    c = size / 2
    stop = rect(c - size * 0.17, c - size * 0.17, size * 0.34, size * 0.34, P["white"], rx=size * 0.05,
                width=size * 0.04)
    icons = {
        "spin_button.svg": (P["green"], P["green_dark"], spinner_glyph(c, size)),
        "stop_button.svg": (P["red"], P["red_dark"], stop),
        "next_button.svg": (P["orange"], P["orange_dark"],
                            group([arrow_left(c, size)], f"translate({size},0) scale(-1,1)")),
        "prev_button.svg": (P["orange"], P["orange_dark"], arrow_left(c, size)),
        "refresh_button.svg": (P["teal"], P["teal_dark"], spin_arrows(c, size)),
        "change_button.svg": (P["purple"], P["purple_dark"],
                              group([arrow_left(c, size)], f"translate({size},0) scale(-1,1)")),
    }
    for name, (fill, dark, icon) in icons.items():
        parts, defs = round_button(size, fill, dark, icon, gid=name.split(".")[0])
        write(folder, name, size, size, parts, defs)


# --- the road game -----------------------------------------------------------------------------

TILE_H = 1152  # px: 10.67 units, a hair more than the 10.65 between tiles, so no gap shows where they join
ROAD_W = 920   # px: three lanes of about 2.8 units
LANE_X = [-2.8, 0.0, 2.8]  # world units
DASH = 115     # px: a dash and a gap, five of each per tile, so the stripes run on across the joins


def road_tile(folder):
    left = (W - ROAD_W) / 2
    parts = [rect(-10, -10, W + 20, TILE_H + 20, "#7ccf6a", stroke=None, width=0),
             rect(left - 40, -10, ROAD_W + 80, TILE_H + 20, "#f3f3f3", stroke=None, width=0),
             rect(left - 28, -10, 16, TILE_H + 20, P["red"], stroke=None, width=0),
             rect(left + ROAD_W + 12, -10, 16, TILE_H + 20, P["red"], stroke=None, width=0),
             rect(left, -10, ROAD_W, TILE_H + 20, "#5b5f72", stroke=None, width=0)]
    for k in range(TILE_H // (2 * DASH)):  # red and white kerb blocks, DASH long
        for side in (left - 40, left + ROAD_W + 12):
            parts.append(rect(side, k * 2 * DASH, 28, DASH, P["white"], stroke=None, width=0))
    for lane in (1, 2):
        x = left + lane * ROAD_W / 3
        for k in range(TILE_H // (2 * DASH)):
            parts.append(rect(x - 9, k * 2 * DASH + DASH / 2, 18, DASH, P["white"], rx=6, stroke=None, width=0))
    # bushes and flowers on the grass, kept clear of the tile's top and bottom edges
    for x, y, r, colour in ((150, 200, 70, P["green_dark"]), (330, 620, 56, P["green"]), (180, 950, 62, P["green"]),
                            (1740, 330, 72, P["green"]), (1580, 800, 54, P["green_dark"]), (1790, 1000, 48, P["green"])):
        parts.append(circle(x, y, r, colour, width=8) + circle(x - r * 0.3, y - r * 0.3, r * 0.35, "#a6e39a",
                                                                 stroke=None, width=0, opacity=0.7))
    for x, y, colour in ((90, 420, P["yellow"]), (420, 300, P["pink"]), (1640, 120, P["yellow"]),
                         (1860, 620, P["pink"]), (1520, 520, P["purple"]), (280, 800, P["purple"])):
        parts.append(circle(x, y, 14, colour, width=5) + circle(x, y, 5, P["orange"], stroke=None, width=0))
    write(folder, "road.svg", W, TILE_H, parts)


def top_car(body, dark, roof, stripe=None, w=160, h=270):
    """A toy car seen from above, nose up: chunky wheels, a round roof and friendly headlight eyes."""
    cx = w / 2
    parts = []
    for x in (14, w - 30):
        for y in (48, h - 100):
            parts.append(rect(x, y, 16, 56, OUTLINE, rx=6, stroke=None, width=0))
    parts.append(rect(24, 12, w - 48, h - 24, body, rx=46, width=9))
    if stripe:
        parts.append(rect(cx - 14, 16, 28, h - 32, stripe, rx=10, stroke=None, width=0))
    parts.append(rect(38, 70, w - 76, 50, "#bfefff", rx=18, width=7))      # windscreen
    parts.append(rect(40, 128, w - 80, 76, roof, rx=24, width=7))          # roof
    parts.append(rect(42, 210, w - 84, 30, "#bfefff", rx=12, width=6))      # rear window
    for x in (48, w - 48):
        parts.append(circle(x, 34, 13, "#fff6a0", width=6))                 # headlights
    parts.append(path(f"M{cx - 18},{50} Q{cx},{62} {cx + 18},{50}", None, OUTLINE, 6))
    parts.append(shine(52, 150, 10, 26, 0, 0.5))
    parts.append(rect(30, h - 30, 20, 10, dark, rx=4, stroke=None, width=0))
    parts.append(rect(w - 50, h - 30, 20, 10, dark, rx=4, stroke=None, width=0))
    return parts


CARS = {
    "car_player": (P["red"], P["red_dark"], P["yellow"], P["white"]),
    "car_blue": (P["blue"], P["blue_dark"], P["sky_light"], None),
    "car_green": (P["green"], P["green_dark"], P["yellow"], None),
    "car_purple": (P["purple"], P["purple_dark"], P["pink"], None),
    "car_orange": (P["orange"], P["orange_dark"], P["white"], P["yellow"]),
}


def cars(folder):
    for name, colours in CARS.items():
        write(folder, f"{name}.svg", 160, 270, top_car(*colours))


def explosion_frames(folder):
    c = 150
    write(folder, "explosion1.svg", 300, 300, [
        polygon(star_points(c, c, 110, 60, 10, -90), P["orange"], width=9),
        polygon(star_points(c, c, 72, 40, 8, -70), P["yellow"], width=7),
        circle(c, c, 30, "#fffbe0", stroke=None, width=0)])
    write(folder, "explosion2.svg", 300, 300, [
        polygon(star_points(c, c, 140, 80, 12, -80), P["red"], width=9),
        polygon(star_points(c, c, 105, 62, 10, -90), P["orange"], width=8),
        polygon(star_points(c, c, 64, 36, 8, -60), P["yellow"], width=6)] +
        [circle(c + 120 * math.cos(a), c + 120 * math.sin(a), 12, P["yellow"], width=5)
         for a in (0.3, 1.4, 2.6, 3.7, 4.8, 5.8)])
    write(folder, "explosion3.svg", 300, 300, [
        circle(c + dx, c + dy, r, "#d9d4e6", width=7, opacity=0.85)
        for dx, dy, r in ((-40, 10, 52), (30, -20, 58), (20, 45, 46), (-10, -40, 44))] +
        [rounded_star(c + dx, c + dy, 16, 7, P["yellow"], 4, width=4)
         for dx, dy in ((-110, -70), (105, -90), (120, 80), (-95, 100))])


def road_panel(folder):
    w, h = 900, 620
    parts = [rect(10, 18, w - 20, h - 28, OUTLINE, rx=70, stroke=None, width=0, opacity=0.3),
             rect(10, 10, w - 20, h - 30, P["cream"], rx=70, stroke=P["orange"], width=14)]
    # a little bumped car with stars around its head: the "oops" of the game over
    parts.append(group(top_car(*CARS["car_player"]), f"translate({w / 2 + 135},{70}) rotate(90)"))
    for x, y in ((w / 2 - 120, 100), (w / 2, 62), (w / 2 + 120, 100)):
        parts.append(rounded_star(x, y, 30, 13, P["yellow"], 5, width=6))
    write(folder, "road_panel.svg", w, h, parts)


def road_title(folder):
    """The start menu's picture: the road running into the distance with the child's car on it."""
    parts = [rect(-10, -10, W + 20, H + 20, "#8fd8ff", stroke=None, width=0),
             cloud(300, 160, 1.2), cloud(1500, 120, 1.0), cloud(1000, 260, 0.7),
             path("M-30,523 C500,470 1400,470 1950,523 L1950,1120 L-30,1120 Z", "#7ccf6a", width=10),
             path("M860,510 L1060,510 L1500,1090 L420,1090 Z", "#5b5f72", width=10)]
    for k in range(6):
        y0, y1 = 530 + k * 95, 530 + k * 95 + 50
        w0, w1 = 6 + k * 4, 8 + k * 4
        parts.append(polygon([(960 - w0, y0), (960 + w0, y0), (960 + w1, y1), (960 - w1, y1)], P["white"],
                             stroke=None, width=0))
    parts.append(group(top_car(*CARS["car_player"]), "translate(820,640) scale(1.7)"))
    write(folder, "road_title.svg", W, H, parts)


# --- fireworks ---------------------------------------------------------------------------------

SPARKS = {"gold": (P["gold"], P["gold_dark"]), "pink": (P["pink"], P["pink_dark"]), "teal": (P["teal"], P["teal_dark"]),
          "red": (P["red"], P["red_dark"]), "blue": ("#7cc8ff", P["blue"]), "green": ("#9df08f", P["green"])}


def sparks(folder):
    for name, (fill, dark) in SPARKS.items():
        write(folder, f"spark_{name}.svg", 64, 64, [circle(32, 32, 26, fill, stroke=None, width=0, opacity=0.35),
                                                    rounded_star(32, 32, 26, 11, fill, 4, width=0),
                                                    circle(32, 32, 7, "#fffbe0", stroke=None, width=0)])


def crescent(cx, cy, r, bite_x, bite_y, bite_r):
    """The part of the disc (cx, cy, r) outside the disc (bite_x, bite_y, bite_r), as one shape: the sky
    shows through where the bite was, whatever its colour there."""
    dx, dy = bite_x - cx, bite_y - cy
    d = math.hypot(dx, dy)
    a = (r * r - bite_r * bite_r + d * d) / (2 * d)  # from the centre, along the line to the bite's centre
    h = math.sqrt(r * r - a * a)
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx - h * dy / d, my + h * dx / d)
    p2 = (mx + h * dy / d, my - h * dx / d)
    # The disc's long way round from p1 to p2, then back along the bite's edge.
    return (f"M{p1[0]:.2f},{p1[1]:.2f} A{r},{r} 0 1 1 {p2[0]:.2f},{p2[1]:.2f} "
            f"A{bite_r},{bite_r} 0 0 0 {p1[0]:.2f},{p1[1]:.2f} Z")


def night_background(folder):
    defs = [linear_gradient("night", [(0, "#141046"), (0.7, "#3a2a7a"), (1, "#6a3f8c")])]
    parts = [rect(-10, -10, W + 20, H + 20, "url(#night)", stroke=None, width=0),
             path(crescent(1650, 170, 70, 1680, 150, 60), "#fff4c2", width=0, stroke=None)]
    for i in range(60):
        x, y = (i * 331) % W, (i * 173) % 760
        parts.append(circle(x, y, 3 + i % 4, "#fff8d0", stroke=None, width=0, opacity=0.5 + (i % 3) * 0.2))
    parts.append(path("M0,930 C300,850 600,880 900,900 C1200,920 1500,840 1920,880 L1920,1090 L0,1090 Z", "#1d1645",
                      width=0, stroke=None))
    for x, h in ((120, 90), (260, 150), (420, 110), (1380, 130), (1560, 170), (1760, 100)):  # little houses
        parts.append(rect(x, 940 - h, 110, h + 150, "#2a2060", width=0, stroke=None))
        parts.append(rect(x + 34, 970 - h, 40, 40, "#ffd23f", rx=6, stroke=None, width=0, opacity=0.8))
    write(folder, "night.svg", W, H, parts, defs)


def burst_clip(colour):
    """The stage's burst frames, ending with the call that removes the popped balloon."""
    entry = anims.balloon_pop(colour)
    entry["name"] = f"PopBurst{colour.capitalize()}"
    # The balloon stays visible (its last, faded frame) until it is removed, so no "active" track.
    entry["tracks"] = [t for t in entry["tracks"] if t["property"] != "active"]
    entry["events"] = [{"time": entry["length"], "handler": "TouchBalloon.DestroyMe"}]
    return entry


def pop_idle_clip():
    """The popping game's balloons only rock: a scale that changes every frame would make the physics
    rebuild every balloon's collider every frame."""
    return anims.clip("PopIdle", 3.2, True, [
        anims.track("", "rotation", [(0, 0.0), (0.8, 5.0), (1.6, 0.0), (2.4, -5.0), (3.2, 0.0)])])


def pop_controller(colour):
    burst = f"PopBurst{colour.capitalize()}"
    return {"parameters": {"IsExplode": {"bool": False}}, "entry": "PopIdle",
            "states": {"PopIdle": {"clip": "PopIdle"}, burst: {"clip": burst}},
            "transitions": [{"from": "PopIdle", "to": burst, "bool": ["IsExplode", True]}]}


def write_json(path_name, value):
    with open(path_name, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=1)
        out.write("\n")


def make(assets):
    folder = os.path.join(assets, "sprites", "games")
    sky_background(folder)
    playroom_background(folder, "playroom", "#ffe9f3", "#e4d9ff", [P["pink"], P["yellow"], P["blue"], P["green"]])
    playroom_background(folder, "spin_floor", "#e0f4ff", "#fff0d8", [P["orange"], P["purple"], P["teal"]],
                        mat=(150, 1030))
    playroom_background(folder, "toybox", "#dcfff4", "#d8ecff", [P["teal"], P["yellow"], P["pink"]])
    spinners(folder)
    bubbles(folder)
    bubble_sheet(folder, "bubble_sheet", 1500, 800, "#dff4ff", "#3b82b8")
    bubble_sheet(folder, "bubble_sheet_pink", 1640, 900, "#ffe3f1", P["pink_dark"])
    game_buttons(folder)
    road_tile(folder)
    cars(folder)
    explosion_frames(folder)
    road_panel(folder)
    road_title(folder)
    sparks(folder)
    night_background(folder)
    anim = os.path.join(assets, "anim")
    explosion = anims.clip("Explode", 0.6, False, [
        anims.track("", "sprite", [(0, "explosion1.svg"), (0.15, "explosion2.svg"),
                                   (0.35, "explosion3.svg")]),
        # it starts big: a crash freezes the game on its first frame
        anims.track("", "scale.x", [(0, 1.2), (0.15, 1.6), (0.6, 1.8)]),
        anims.track("", "scale.y", [(0, 1.2), (0.15, 1.6), (0.6, 1.8)])],
        [{"time": 0.6, "handler": "DestroyMe.Destroy"}])
    with open(os.path.join(anim, "Explode.json"), "w", encoding="utf-8") as out:
        out.write(anims.clip_text(explosion))
    write_json(os.path.join(anim, "explosion.controller.json"),
               {"parameters": {}, "entry": "Explode", "states": {"Explode": {"clip": "Explode"}}, "transitions": []})
    # A firework's sparks fly for 1.6 s; its object goes once they have faded.
    fizzle = anims.clip("Fizzle", 2.0, False, [], [{"time": 2.0, "handler": "DestroyMe.Destroy"}])
    with open(os.path.join(anim, "Fizzle.json"), "w", encoding="utf-8") as out:
        out.write(anims.clip_text(fizzle))
    write_json(os.path.join(anim, "firework.controller.json"),
               {"parameters": {}, "entry": "Fizzle", "states": {"Fizzle": {"clip": "Fizzle"}}, "transitions": []})
    with open(os.path.join(anim, "PopIdle.json"), "w", encoding="utf-8") as out:
        out.write(anims.clip_text(pop_idle_clip()))
    for colour in BALLOON_COLOURS:
        entry = burst_clip(colour)
        with open(os.path.join(anim, f"{entry['name']}.json"), "w", encoding="utf-8") as out:
            out.write(anims.clip_text(entry))
        write_json(os.path.join(anim, f"pop_balloon_{colour}.controller.json"), pop_controller(colour))
