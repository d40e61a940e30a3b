# SPDX-License-Identifier: MIT
"""Menu icons (260 px tiles) and the small drawings they share with the song pictures."""
import math
import os

import lettering
from stage import BALLOON_COLOURS, balloon_shape
from svgkit import (OUTLINE, P, circle, ellipse, group, line, linear_gradient, path, polygon, rect,
                    rounded_star, shine, star_points, write)
from ui import mini_bibo

SIZE = 260


def tile(size, top, bottom, gid="tile"):
    """Rounded square card every icon and song picture sits on."""
    defs = [linear_gradient(gid, [(0, top), (1, bottom)])]
    m = size * 0.04
    parts = [
        rect(m, m * 1.6, size - 2 * m, size - 2.4 * m, OUTLINE, rx=size * 0.2, stroke=None, width=0, opacity=0.25),
        rect(m, m, size - 2 * m, size - 2.4 * m, f"url(#{gid})", rx=size * 0.2, width=size * 0.035),
        path(f"M{size * 0.16},{size * 0.1} Q{size * 0.5},{size * 0.06} {size * 0.84},{size * 0.1}", None,
             P["white"], size * 0.03, opacity=0.5),
    ]
    return parts, defs


def tile_ground(size, left_y, right_y, curve, fill, gid=None):
    """Ground filling the bottom of a tile up to a curve, following the tile's rounded corners."""
    m, r = size * 0.04, size * 0.2
    bottom = size - 1.4 * m
    left, right = m, size - m
    d = (f"M{left:.1f},{left_y} {curve} L{right:.1f},{right_y} L{right:.1f},{bottom - r:.1f} "
         f"A{r:.1f},{r:.1f} 0 0 1 {right - r:.1f},{bottom:.1f} L{left + r:.1f},{bottom:.1f} "
         f"A{r:.1f},{r:.1f} 0 0 1 {left:.1f},{bottom - r:.1f} Z")
    return path(d, fill, width=size * 0.03)


def balloon(cx, cy, scale, colour):
    """A balloon from the stage set, with (cx, cy) at the middle of its round part."""
    fill, dark = BALLOON_COLOURS[colour]
    return group(balloon_shape(fill, dark), f"translate({cx - 75 * scale:.1f},{cy - 80 * scale:.1f}) scale({scale})")


def burst(cx, cy, outer, colours=("#ff4f5e", "#ff9f1c", "#ffd23f"), points=10):
    layers = []
    for i, colour in enumerate(colours):
        r = outer * (1 - i * 0.28)
        layers.append(polygon(star_points(cx, cy, r, r * 0.62, points, -90 + i * 9), colour, width=8))
    return "".join(layers)


def lion(cx, cy, s):
    mane = polygon(star_points(cx, cy, 96 * s, 78 * s, 14), P["orange_dark"], width=8 * s)
    return "".join([
        mane,
        circle(cx - 50 * s, cy - 50 * s, 20 * s, P["yellow"], width=7 * s),
        circle(cx + 50 * s, cy - 50 * s, 20 * s, P["yellow"], width=7 * s),
        circle(cx, cy + 4 * s, 66 * s, P["yellow"], width=8 * s),
        ellipse(cx, cy + 34 * s, 34 * s, 24 * s, P["cream"], stroke=None, width=0),
        circle(cx - 24 * s, cy - 8 * s, 9 * s, OUTLINE, stroke=None, width=0),
        circle(cx + 24 * s, cy - 8 * s, 9 * s, OUTLINE, stroke=None, width=0),
        circle(cx - 27 * s, cy - 11 * s, 3 * s, P["white"], stroke=None, width=0),
        circle(cx + 21 * s, cy - 11 * s, 3 * s, P["white"], stroke=None, width=0),
        path(f"M{cx - 12 * s},{cy + 16 * s} L{cx + 12 * s},{cy + 16 * s} L{cx},{cy + 28 * s} Z", P["pink_dark"],
             width=5 * s),
        path(f"M{cx - 16 * s},{cy + 38 * s} Q{cx - 8 * s},{cy + 46 * s} {cx},{cy + 32 * s} "
             f"Q{cx + 8 * s},{cy + 46 * s} {cx + 16 * s},{cy + 38 * s}", None, width=5 * s),
        ellipse(cx - 44 * s, cy + 22 * s, 10 * s, 6 * s, P["pink"], stroke=None, width=0, opacity=0.8),
        ellipse(cx + 44 * s, cy + 22 * s, 10 * s, 6 * s, P["pink"], stroke=None, width=0, opacity=0.8),
    ])


def spinner(cx, cy, s, colour, dark):
    lobes = []
    for i in range(3):
        a = math.radians(-90 + i * 120)
        x, y = cx + 52 * s * math.cos(a), cy + 52 * s * math.sin(a)
        lobes.append((x, y))
    arms = "".join(line(cx, cy, x, y, OUTLINE, 58 * s) + line(cx, cy, x, y, colour, 42 * s) for x, y in lobes)
    weights = "".join(circle(x, y, 32 * s, colour, width=8 * s) + circle(x, y, 15 * s, dark, width=6 * s)
                      for x, y in lobes)
    return arms + weights + circle(cx, cy, 24 * s, P["white"], width=8 * s) + circle(cx, cy, 9 * s, dark,
                                                                                    stroke=None, width=0)


def car(cx, cy, s, body=P["red"], dark=P["red_dark"]):
    """A chunky side-view race car, (cx, cy) the middle of its body, facing right."""
    def p(x, y):
        return f"{cx + x * s:.1f},{cy + y * s:.1f}"
    return "".join([
        path(f"M{p(-90, 20)} L{p(-90, -6)} C{p(-86, -22)} {p(-60, -24)} {p(-40, -26)} L{p(-22, -58)} "
             f"C{p(-14, -66)} {p(24, -66)} {p(34, -56)} L{p(52, -28)} C{p(80, -26)} {p(94, -16)} {p(94, 4)} "
             f"L{p(94, 20)} Z", body, width=8 * s),
        path(f"M{p(-12, -50)} L{p(24, -50)} L{p(38, -28)} L{p(-22, -28)} Z", P["sky_light"], width=6 * s),
        circle(cx + 4 * s, cy - 2 * s, 14 * s, P["white"], width=5 * s),
        line(cx - 2 * s, cy - 8 * s, cx + 10 * s, cy + 4 * s, dark, 5 * s),
        circle(cx - 52 * s, cy + 22 * s, 24 * s, OUTLINE, stroke=None, width=0),
        circle(cx + 56 * s, cy + 22 * s, 24 * s, OUTLINE, stroke=None, width=0),
        circle(cx - 52 * s, cy + 22 * s, 10 * s, P["grey"], stroke=None, width=0),
        circle(cx + 56 * s, cy + 22 * s, 10 * s, P["grey"], stroke=None, width=0),
        shine(cx - 56 * s, cy - 10 * s, 18 * s, 5 * s, -8, 0.5),
    ])


def checker_flag(x, y, s):
    cells = []
    for row in range(3):
        for col in range(4):
            colour = OUTLINE if (row + col) % 2 else P["white"]
            cells.append(rect(x + col * 14 * s, y + row * 14 * s, 14 * s, 14 * s, colour, stroke=None, width=0))
    return "".join([line(x, y - 4 * s, x, y + 90 * s, OUTLINE, 8 * s)] + cells +
                   [rect(x, y, 56 * s, 42 * s, None, width=5 * s)])


def icon_letters(folder):
    parts, defs = tile(SIZE, "#fff6a8", P["yellow"], "tileEnLetters")
    text = lettering.fitted_word(["A", "B", "C"], 130, 126, 196, 100, [P["red"], P["blue"], P["green"]], weight=0.2)
    write(folder, "icon_en_letters.svg", SIZE, SIZE, parts + [text], defs)

    parts, defs = tile(SIZE, "#c9fff4", P["teal"], "tileArLetters")
    text = lettering.fitted_word(["alif", "ba", "ta"], 130, 122, 196, 84, [P["red"], P["purple"], P["orange"]],
                                 weight=0.2, gap=0.08, rtl=True)
    write(folder, "icon_ar_letters.svg", SIZE, SIZE, parts + [text], defs)


def icon_numbers(folder):
    parts, defs = tile(SIZE, "#eadcff", P["purple"], "tileEnNumbers")
    text = lettering.fitted_word(["1", "2", "3"], 130, 126, 196, 100, [P["yellow"], P["pink"], P["green"]], weight=0.2)
    write(folder, "icon_en_numbers.svg", SIZE, SIZE, parts + [text], defs)

    parts, defs = tile(SIZE, "#ffe2b8", P["orange"], "tileArNumbers")
    text = lettering.fitted_word(["one", "two", "three"], 130, 126, 190, 110, [P["blue"], P["red"], P["green"]],
                                 weight=0.2, gap=0.16)
    write(folder, "icon_ar_numbers.svg", SIZE, SIZE, parts + [text], defs)


def icon_animals(folder):
    parts, defs = tile(SIZE, "#d6ffc8", P["green"], "tileAnimals")
    write(folder, "icon_animals.svg", SIZE, SIZE, parts + [lion(130, 128, 0.95)], defs)


def up_arrow(cx, cy, s, colour):
    pts = [(cx, cy - 40 * s), (cx + 30 * s, cy - 6 * s), (cx + 12 * s, cy - 6 * s), (cx + 12 * s, cy + 36 * s),
           (cx - 12 * s, cy + 36 * s), (cx - 12 * s, cy - 6 * s), (cx - 30 * s, cy - 6 * s)]
    return polygon(pts, colour, width=7 * s)


def icon_balloons(folder):
    parts, defs = tile(SIZE, "#e2f6ff", P["sky"], "tileRise")
    parts += [balloon(84, 110, 0.62, "red"), balloon(176, 86, 0.62, "yellow"), balloon(132, 150, 0.56, "blue"),
              up_arrow(206, 188, 0.9, P["green"])]
    write(folder, "icon_balloon_rise.svg", SIZE, SIZE, parts, defs)

    parts, defs = tile(SIZE, "#ffe0ef", P["pink"], "tilePop")
    parts += [balloon(92, 112, 0.7, "purple"), burst(174, 120, 58, (P["white"], P["yellow"]), 12)]
    for x, y, a in ((178, 44, 20), (226, 170, -30), (150, 200, 60)):
        parts.append(group([polygon([(-12, -6), (10, -10), (14, 6), (-8, 10)], P["purple"], width=5)],
                           f"translate({x},{y}) rotate({a})"))
    write(folder, "icon_balloon_pop.svg", SIZE, SIZE, parts, defs)


def icon_explosion(folder):
    parts, defs = tile(SIZE, "#6f4bd8", P["night"], "tileBoom")
    parts.append(burst(130, 126, 100))
    for x, y, r in ((52, 56, 16), (214, 70, 12), (206, 200, 18), (58, 196, 12)):
        parts.append(rounded_star(x, y, r, r * 0.42, P["white"], width=5))
    parts.append(circle(130, 126, 24, P["white"], stroke=None, width=0, opacity=0.85))
    write(folder, "icon_explosion.svg", SIZE, SIZE, parts, defs)


def icon_fidget(folder):
    parts, defs = tile(SIZE, "#fff1f7", "#ffd6ea", "tileFidget")
    rows = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"]]
    parts.append(rect(34, 34, 192, 184, P["white"], rx=40, width=8))
    for row, colour in enumerate(rows):
        for col in range(4):
            x, y = 67 + col * 42, 62 + row * 33
            pressed = (row, col) in ((1, 2), (3, 0), (2, 1))
            parts.append(ellipse(x, y, 18, 14, colour, width=5))
            if pressed:
                parts.append(ellipse(x, y + 2, 11, 8, OUTLINE, stroke=None, width=0, opacity=0.35))
            else:
                parts.append(ellipse(x - 6, y - 5, 6, 3.5, P["white"], stroke=None, width=0, opacity=0.7))
    write(folder, "icon_fidget.svg", SIZE, SIZE, parts, defs)


def motion_arcs(cx, cy, r, colour):
    arcs = []
    for start in (20, 200):
        a0, a1 = math.radians(start), math.radians(start + 70)
        d = (f"M{cx + r * math.cos(a0):.1f},{cy + r * math.sin(a0):.1f} "
             f"A{r},{r} 0 0 1 {cx + r * math.cos(a1):.1f},{cy + r * math.sin(a1):.1f}")
        arcs.append(path(d, None, OUTLINE, 16))
        arcs.append(path(d, None, colour, 8))
    return "".join(arcs)


def icon_spinners(folder):
    parts, defs = tile(SIZE, "#d9f0ff", P["blue"], "tileSpin")
    parts += [motion_arcs(130, 128, 104, P["white"]), spinner(130, 128, 1.0, P["orange"], P["orange_dark"])]
    write(folder, "icon_spin_spinner.svg", SIZE, SIZE, parts, defs)

    parts, defs = tile(SIZE, "#e4ffd9", P["green"], "tileSpawn")
    parts += [spinner(92, 96, 0.62, P["pink"], P["pink_dark"]), spinner(172, 108, 0.5, P["yellow"], P["gold_dark"]),
              spinner(110, 182, 0.5, P["purple"], P["purple_dark"])]
    plus = "M196,168 L196,224 M168,196 L224,196"
    parts += [circle(196, 196, 34, P["white"], width=8), path(plus, None, OUTLINE, 20), path(plus, None, P["green"], 10)]
    write(folder, "icon_spawn_spinner.svg", SIZE, SIZE, parts, defs)


def icon_road(folder):
    parts, defs = tile(SIZE, "#c8f7ff", "#9fe6a0", "tileRoad")
    parts.append(tile_ground(SIZE, 150, 110, "C70,120 120,140 249.6,110", P["green"]))
    road = "M96,206 C80,170 190,190 170,140 C156,100 110,100 120,64"
    parts += [path(road, None, OUTLINE, 66), path(road, None, "#6d7390", 52),
              f'<path d="{road}" fill="none" stroke="#ffffff" stroke-width="7" stroke-dasharray="16,14" '
              'stroke-linecap="round"/>']
    parts += [rounded_star(206, 70, 18, 8, P["yellow"], width=5),
              circle(60, 90, 22, P["green_dark"], width=7), rect(55, 108, 10, 26, P["brown"], width=5)]
    write(folder, "icon_road.svg", SIZE, SIZE, parts, defs)


def icon_car_race(folder):
    parts, defs = tile(SIZE, "#fff6c4", P["sky"], "tileRace")
    parts += [tile_ground(SIZE, 190, 190, "", "#6d7390"), checker_flag(176, 40, 1.0), car(118, 162, 0.95)]
    parts += [line(x, 218, x + 26, 218, P["white"], 7) for x in (40, 110, 180)]
    for y in (128, 148, 168):
        parts.append(line(18, y, 8 + (y - 120) / 2 + 14, y, OUTLINE, 7))
    write(folder, "icon_car_race.svg", SIZE, SIZE, parts, defs)


def icon_stage(folder):
    parts, defs = tile(SIZE, "#ffe8c2", "#ffd28a", "tileStage")
    parts += [tile_ground(SIZE, 196, 196, "", P["wood"]), mini_bibo(130, 150, 0.62)]
    for mirror in (False, True):
        d = "M22,196 L22,70 Q22,28 66,26 L98,26 C86,80 74,130 66,196 Z"
        shape = path(d, "#e63950", width=8)
        parts.append(group([shape], "translate(260,0) scale(-1,1)") if mirror else shape)
    parts.append(path("M60,26 L200,26 L204,44 Q167,66 130,44 Q93,66 56,44 Z", "#b01e3c", width=8))
    write(folder, "icon_stage.svg", SIZE, SIZE, parts, defs)


def icon_more_games(folder):
    parts, defs = tile(SIZE, "#fbe3ff", "#c8b6ff", "tileMore")
    squares = ((78, 78, P["red"]), (182, 78, P["yellow"]), (78, 182, P["blue"]))
    for x, y, colour in squares:
        parts.append(rect(x - 40, y - 40, 80, 80, colour, rx=22, width=8))
        parts.append(shine(x - 16, y - 20, 12, 6, -20, 0.6))
    parts.append(rounded_star(78, 78, 22, 10, P["white"], width=5))
    parts.append(circle(78, 182, 18, P["white"], width=5))
    parts.append(polygon([(170, 62), (202, 94), (164, 96)], P["white"], width=5))
    plus = "M182,156 L182,208 M156,182 L208,182"
    parts += [circle(182, 182, 42, P["green"], width=8), path(plus, None, OUTLINE, 22), path(plus, None, P["white"], 12)]
    write(folder, "icon_more_games.svg", SIZE, SIZE, parts, defs)


def make(assets):
    folder = os.path.join(assets, "sprites", "ui")
    for draw in (icon_letters, icon_numbers, icon_animals, icon_balloons, icon_explosion, icon_fidget,
                 icon_spinners, icon_road, icon_car_race, icon_stage, icon_more_games):
        draw(folder)
