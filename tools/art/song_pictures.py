# SPDX-License-Identifier: MIT
"""One 256 px picture per song, in the order of tools/songs/songbook.py."""
import math
import os

from icons import tile, tile_ground
from stage import lantern, lantern_glow
from svgkit import (OUTLINE, P, circle, ellipse, group, heart, line, note, path, polygon, rect, rounded_star, shine,
                    star_points, write)
from ui import mini_bibo

SIZE = 256
NIGHT = ("#5b4bc4", "#241f63")


def face(cx, cy, s):
    """Two dot eyes, a smile and rosy cheeks for the things that smile back."""
    return "".join([
        circle(cx - 14 * s, cy - 4 * s, 5 * s, OUTLINE, stroke=None, width=0),
        circle(cx + 14 * s, cy - 4 * s, 5 * s, OUTLINE, stroke=None, width=0),
        path(f"M{cx - 10 * s},{cy + 8 * s} Q{cx},{cy + 18 * s} {cx + 10 * s},{cy + 8 * s}", None, width=4 * s),
        ellipse(cx - 24 * s, cy + 8 * s, 6 * s, 4 * s, P["pink"], stroke=None, width=0, opacity=0.85),
        ellipse(cx + 24 * s, cy + 8 * s, 6 * s, 4 * s, P["pink"], stroke=None, width=0, opacity=0.85),
    ])


def sparkles(points, colour=P["white"]):
    return "".join(rounded_star(x, y, r, r * 0.42, colour, width=4) for x, y, r in points)


def twinkle():
    return [polygon(star_points(128, 124, 84, 40), P["yellow"], width=9), face(128, 130, 1.4),
            shine(98, 92, 12, 6, -30, 0.6),
            sparkles([(40, 50, 12), (214, 56, 10), (44, 196, 9), (210, 200, 13)])], NIGHT


def bell():
    body = "M128,52 C92,52 84,88 80,130 C78,156 66,166 56,176 L200,176 C190,166 178,156 176,130 C172,88 164,52 128,52 Z"
    return [path("M128,52 L128,36", None, width=9), circle(128, 32, 10, P["gold"], width=7),
            path(body, P["gold"], width=9), rect(50, 172, 156, 18, P["gold_dark"], rx=9, width=8),
            circle(128, 200, 16, P["gold_dark"], width=8), shine(104, 96, 8, 24, 12, 0.55),
            path("M40,90 Q30,120 40,150", None, width=7), path("M216,90 Q226,120 216,150", None, width=7),
            path("M22,80 Q8,120 22,160", None, width=6, opacity=0.6),
            path("M234,80 Q248,120 234,160", None, width=6, opacity=0.6)], ("#fff3d6", "#ffc98a")


def lamb():
    wool = [(90, 140, 30), (120, 122, 32), (152, 124, 30), (176, 144, 28), (150, 166, 30), (112, 166, 30),
            (84, 160, 24)]
    under = "".join(circle(x, y, r + 4, OUTLINE, stroke=None, width=0) for x, y, r in wool)
    over = "".join(circle(x, y, r - 1, P["white"], stroke=None, width=0) for x, y, r in wool)
    legs = "".join(rect(x, 178, 14, 34, OUTLINE, rx=6, stroke=None, width=0) for x in (94, 116, 146, 166))
    head = [ellipse(72, 118, 26, 22, "#5a4a6e", width=7), ellipse(54, 108, 12, 7, "#5a4a6e", width=5),
            circle(68, 112, 4, P["white"], stroke=None, width=0), circle(78, 112, 4, P["white"], stroke=None, width=0),
            circle(76, 96, 12, P["white"], width=5)]
    return [tile_ground(SIZE, 200, 190, "C90,186 160,196 245.8,190", P["green"]), legs, under, over] + head + [
        heart(196, 80, 34, P["pink"], width=5)], ("#dff7ff", "#a9e7ff")


def barn():
    return [tile_ground(SIZE, 196, 196, "", P["green"]),
            path("M64,112 L128,60 L192,112 L192,200 L64,200 Z", P["red"], width=9),
            path("M54,118 L128,54 L202,118", None, P["white"], 10),
            path("M54,118 L128,54 L202,118", None, OUTLINE, 3),
            rect(102, 140, 52, 60, P["white"], width=7), line(102, 140, 154, 200, P["red"], 6),
            line(154, 140, 102, 200, P["red"], 6), rect(110, 92, 36, 26, P["yellow"], width=6),
            circle(204, 52, 22, P["yellow"], width=7),
            ellipse(40, 186, 14, 10, P["white"], width=5), ellipse(216, 190, 16, 10, "#f5c6a5", width=5)], \
        ("#e0f7ff", "#9fe0ff")


def boat():
    waves = "M10,196 Q38,180 66,196 Q94,212 122,196 Q150,180 178,196 Q206,212 246,196"
    return [tile_ground(SIZE, 190, 190, "", P["blue"]),
            path(waves, None, P["white"], 8),
            path("M48,150 L208,150 L184,190 L72,190 Z", P["orange"], width=9),
            line(128, 150, 128, 50, width=8),
            path("M132,56 L196,138 L132,138 Z", P["white"], width=8),
            path("M124,70 L74,138 L124,138 Z", P["yellow"], width=8),
            circle(96, 170, 8, P["white"], width=5), circle(160, 170, 8, P["white"], width=5),
            circle(206, 50, 18, P["yellow"], width=6)], ("#fff4d6", "#a6e3ff")


def bridge():
    arches = "".join(path(f"M{x - 34},192 L{x - 34},176 A34,34 0 0 1 {x + 34},176 L{x + 34},192", None, width=8)
                     for x in (68, 128, 188))
    return [tile_ground(SIZE, 192, 192, "", P["blue"]),
            rect(20, 114, 216, 34, P["orange"], rx=6, width=9),
            path("M34,148 L34,192 M222,148 L222,192", None, width=8),
            rect(24, 148, 208, 30, "#ffd9a8", width=8), arches,
            rect(44, 60, 30, 58, P["purple"], rx=4, width=7), rect(182, 60, 30, 58, P["purple"], rx=4, width=7),
            polygon([(40, 62), (59, 36), (78, 62)], P["red"], width=7),
            polygon([(178, 62), (197, 36), (216, 62)], P["red"], width=7),
            path("M74,82 Q128,120 182,82", None, width=6)], ("#ffeef6", "#b6e6ff")


def sun_with_notes():
    rays = "".join(line(128 + 62 * math.cos(a), 124 + 62 * math.sin(a), 128 + 92 * math.cos(a),
                        124 + 92 * math.sin(a), OUTLINE, 18) +
                   line(128 + 62 * math.cos(a), 124 + 62 * math.sin(a), 128 + 92 * math.cos(a),
                        124 + 92 * math.sin(a), P["orange"], 9)
                   for a in (i * math.pi / 6 for i in range(12)))
    return [rays, circle(128, 124, 56, P["yellow"], width=9), face(128, 128, 1.2),
            note(40, 218, 34, P["purple"], 5), note(206, 60, 30, P["pink"], 5)], ("#fffbe0", "#ffd98a")


def drum():
    return [line(62, 40, 120, 96, P["wood_dark"], 12), line(198, 40, 140, 96, P["wood_dark"], 12),
            circle(60, 38, 12, P["white"], width=6), circle(200, 38, 12, P["white"], width=6),
            path("M56,110 L56,190 C56,214 200,214 200,190 L200,110 Z", P["red"], width=9),
            path("M56,120 L86,196 L116,122 L146,200 L176,122 L200,190", None, P["white"], 7),
            ellipse(128, 110, 72, 22, "#fff4d6", width=9),
            rect(50, 184, 156, 10, P["gold"], rx=5, width=5)], ("#e6f3ff", "#9fd0ff")


def jack_in_box():
    spring = "M128,150 " + " ".join(f"L{112 if i % 2 else 144},{150 - i * 12}" for i in range(1, 6))
    return [rect(70, 150, 116, 70, P["blue"], rx=10, width=9), rect(70, 150, 116, 16, P["blue_dark"], width=7),
            path("M70,150 L40,112 L70,112 Z", P["yellow"], width=7),
            path(spring, None, OUTLINE, 12), path(spring, None, P["grey"], 5),
            circle(128, 72, 40, "#ffd2ad", width=8), face(128, 76, 1.1),
            polygon([(88, 58), (128, 14), (168, 58)], P["red"], width=8), circle(128, 14, 10, P["yellow"], width=6),
            rounded_star(128, 190, 18, 8, P["yellow"], width=5),
            sparkles([(40, 60, 12), (212, 70, 14)], P["yellow"])], ("#ffe9f4", "#ffb3d6")


def butterfly():
    wings = []
    for side in (-1, 1):
        wings.append(ellipse(128 + side * 46, 96, 44, 40, P["pink"] if side < 0 else P["purple"], width=8))
        wings.append(ellipse(128 + side * 38, 160, 32, 30, P["yellow"], width=8))
        wings.append(circle(128 + side * 50, 94, 14, P["white"], width=5))
    return wings + [ellipse(128, 126, 14, 56, OUTLINE, stroke=None, width=0),
                    path("M122,76 Q108,46 96,42 M134,76 Q148,46 160,42", None, width=6),
                    circle(96, 42, 7, OUTLINE, stroke=None, width=0), circle(160, 42, 7, OUTLINE, stroke=None, width=0),
                    tile_ground(SIZE, 214, 210, "", P["green"]),
                    path("M40,212 Q56,188 60,212 M196,212 Q206,190 214,212", None, P["green_dark"], 6)], \
        ("#f0fff0", "#b7f0c0")


def banjo():
    return [group([
        rect(118, 10, 20, 120, P["wood"], rx=6, width=8),
        rect(112, 6, 32, 30, P["wood_dark"], rx=8, width=7),
        circle(128, 168, 64, P["gold"], width=9), circle(128, 168, 50, "#fff4d6", width=7),
        line(122, 36, 122, 200, OUTLINE, 3), line(134, 36, 134, 200, OUTLINE, 3),
        rect(114, 196, 28, 10, P["wood_dark"], rx=4, width=5),
    ], "rotate(-24,128,140)"), note(208, 74, 36, P["red"], 5), note(44, 92, 30, P["blue"], 5)], \
        ("#fff6da", "#ffcf8a")


def bouncing_bibo():
    return [mini_bibo(128, 150, 0.82), circle(208, 54, 24, P["orange"], width=7),
            path("M188,44 Q208,60 228,44", None, width=5), note(40, 90, 32, P["pink"], 5),
            path("M172,86 Q190,66 200,80", None, P["white"], 5, opacity=0.8)], ("#e2f6ff", "#8fd8ff")


def fanous_light():
    glow = circle(128, 130, 100, "#6f5ce0", stroke=None, width=0) + circle(128, 130, 76, "#8a78f0", stroke=None, width=0)
    return [glow, group(lantern("songGlow", ("#ff5a7a", "#5fd35f")), "translate(62,20) scale(0.74)"),
            sparkles([(40, 50, 12), (216, 60, 10), (210, 200, 12), (46, 206, 9)], P["yellow"])], NIGHT, \
        [lantern_glow("songGlow")]


def crescent():
    return [path(MOON, P["yellow"], width=9), shine(96, 110, 8, 26, 10, 0.5),
            rounded_star(178, 100, 30, 13, P["gold"], width=7),
            sparkles([(40, 46, 10), (216, 190, 12), (60, 210, 8), (214, 40, 9)])], NIGHT


def lantern_parade():
    string = "M14,60 Q128,120 242,60"
    parts = [path(string, None, width=6)]
    for (x, y, panes, s) in ((54, 78, ("#ff5a7a", "#4fb7ff"), 0.5), (128, 96, ("#5fd35f", "#ffd23f"), 0.58),
                             (202, 78, ("#a66cff", "#ff9f1c"), 0.5)):
        parts.append(group(lantern("paradeGlow", panes), f"translate({x - 90 * s:.1f},{y - 10 * s:.1f}) scale({s})"))
    parts.append(sparkles([(34, 200, 10), (222, 204, 12)], P["yellow"]))
    return parts, NIGHT, [lantern_glow("paradeGlow")]


def darbuka():
    body = "M88,56 L168,56 C168,96 146,110 140,130 C150,150 176,176 176,206 L80,206 C80,176 106,150 116,130 C110,110 88,96 88,56 Z"
    return [path(body, P["teal"], width=9), ellipse(128, 56, 42, 12, "#fff4d6", width=8),
            path("M98,80 L158,80 M84,190 L172,190", None, P["gold"], 8),
            path("M100,170 L114,150 L128,170 L142,150 L156,170", None, P["gold"], 6),
            shine(108, 92, 6, 14, 10, 0.55),
            note(44, 96, 32, P["yellow"], 5), note(206, 120, 28, P["pink"], 5),
            sparkles([(214, 44, 10), (40, 196, 9)], P["yellow"])], ("#6a4bd0", "#2c2270")


def festival_night():
    garland = "M14,40 Q128,96 242,40"
    lights = "".join(circle(14 + i * 22.8, 40 + 56 * (1 - ((i - 5) / 5) ** 2) * 0.9, 7,
                            (P["yellow"], P["pink"], P["teal"])[i % 3], width=4) for i in range(1, 10))
    skyline = [tile_ground(SIZE, 196, 196, "", "#3b2f8a"),
               path("M60,196 L60,150 C60,118 108,110 108,150 L108,196 Z", "#7a64e0", width=8),
               path("M128,196 L128,140 C128,96 196,96 196,140 L196,196 Z", "#8f7af0", width=8),
               rect(206, 110, 22, 86, "#7a64e0", width=7), polygon([(202, 112), (217, 84), (232, 112)], P["gold"], width=6)]
    return [path(garland, None, width=5), lights] + skyline + [
        crescent_finial(84, 122), crescent_finial(162, 108),
        path("M148,196 L148,168 A14,14 0 0 1 176,168 L176,196", "#ffd84a", width=6),
        sparkles([(40, 110, 10), (110, 80, 8), (234, 150, 7)], P["yellow"])], NIGHT


MOON = "M150,40 C90,44 60,100 72,150 C84,198 140,222 188,200 C140,196 110,160 112,120 C114,80 134,54 150,40 Z"


def crescent_finial(x, y):
    """A small crescent on a rod, the kind that tops a dome; (x, y) is the rod's foot."""
    return (line(x, y, x, y - 12, width=5) +
            group([path(MOON, P["yellow"], width=36)], f"translate({x - 17},{y - 44}) scale(0.14)"))


PICTURES = [twinkle, bell, lamb, barn, boat, bridge, sun_with_notes, drum, jack_in_box, butterfly, banjo,
            bouncing_bibo, fanous_light, crescent, lantern_parade, darbuka, festival_night]


def make(assets):
    folder = os.path.join(assets, "sprites", "songs")
    for index, draw in enumerate(PICTURES):
        result = draw()
        parts, (top, bottom) = result[0], result[1]
        extra_defs = result[2] if len(result) > 2 else []
        background, defs = tile(SIZE, top, bottom, f"song{index:02d}Tile")
        write(folder, f"song{index:02d}.svg", SIZE, SIZE, background + parts, defs + extra_defs)
