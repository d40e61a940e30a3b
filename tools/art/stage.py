# SPDX-License-Identifier: MIT
"""The stage: background, the three touch targets, particles, the spectrum bar and the balloons."""
import math
import os
import random

from svgkit import (OUTLINE, P, circle, ellipse, group, heart, heart_path, line, linear_gradient, path, polygon,
                    radial_gradient, rect, rotate, shine, star_points, stroke_glyph, translate, write)

BALLOON_COLOURS = {name: (P[name], P[f"{name}_dark"]) for name in ("red", "blue", "green", "yellow", "purple")}
CURTAIN = "#e63950"
CURTAIN_DARK = "#b01e3c"
TRIM = "#ffc83d"


def cloud(cx, cy, scale):
    puffs = [(-60, 10, 38), (-20, -14, 48), (30, -8, 42), (66, 12, 32), (0, 16, 44)]
    under = [circle(cx + x * scale, cy + y * scale, r * scale, OUTLINE, stroke=None, width=0)
             for x, y, r in puffs]
    # a second, slightly smaller layer in white leaves an even outline around the whole puff
    over = [circle(cx + x * scale, cy + y * scale, r * scale - 6, P["white"], stroke=None, width=0)
            for x, y, r in puffs]
    return "".join(under + over) + shine(cx - 25 * scale, cy - 22 * scale, 14 * scale, 6 * scale, -15, 0.8)


def curtain(mirror):
    """The left curtain (mirrored for the right): a heavy drape gathered by a golden tie-back."""
    folds = []
    outline = ("M-20,-20 L300,-20 C300,200 250,420 190,560 C230,640 280,760 300,1000 "
               "L-20,1000 Z")
    folds.append(path(outline, CURTAIN, width=10))
    for x0, x1, x2 in ((60, 70, 40), (130, 140, 110), (210, 200, 190)):
        folds.append(path(f"M{x0},0 C{x0 + 10},220 {x1},420 {x2 + 30},560 C{x1},700 {x2},860 {x2 - 10},990",
                          None, CURTAIN_DARK, 14))
    folds.append(ellipse(180, 565, 60, 24, TRIM, width=8))
    folds.append(circle(190, 565, 18, "#ffdf80", width=6))
    transform = "translate(1920,0) scale(-1,1)" if mirror else None
    return group(folds, transform)


def valance():
    scallops = []
    for i in range(9):
        x = i * 240 - 120
        scallops.append(path(f"M{x},0 L{x + 240},0 L{x + 240},110 Q{x + 120},190 {x},110 Z",
                             CURTAIN, width=10))
        scallops.append(path(f"M{x + 20},128 Q{x + 120},196 {x + 220},128", None, TRIM, 10))
    scallops.append(rect(-20, -20, 1960, 70, CURTAIN_DARK, width=10))
    scallops.append(line(-20, 52, 1940, 52, TRIM, 10))
    return "".join(scallops)


def floor():
    parts = [rect(-20, 700, 1960, 400, "url(#boards)", width=10)]
    vanish_x, vanish_y = 960, 150
    for i in range(-9, 10):
        bottom_x = 960 + i * 170
        # boards converge towards the back so the stage has depth
        t = (700 - vanish_y) / (1040 - vanish_y)
        top_x = vanish_x + (bottom_x - vanish_x) * t
        parts.append(line(top_x, 704, bottom_x, 1040, P["wood_dark"], 5, opacity=0.6))
    parts.append(line(-20, 790, 1940, 790, P["wood_dark"], 4, opacity=0.35))
    parts.append(line(-20, 900, 1940, 900, P["wood_dark"], 4, opacity=0.35))
    parts.append(rect(-20, 1030, 1960, 80, P["wood_dark"], width=10))
    parts.append(line(-20, 1046, 1940, 1046, "#d88a4e", 6))
    return parts


def background(folder):
    defs = [
        linear_gradient("sky", [(0, "#ffc2da"), (0.55, "#ffe3c2"), (1, "#fff3c4")]),
        linear_gradient("boards", [(0, "#f6b978"), (1, "#e09050")]),
        linear_gradient("hillBack", [(0, "#a7e89a"), (1, "#7fd67a")]),
        linear_gradient("hillFront", [(0, "#7fd67a"), (1, "#55be5f")]),
    ]
    parts = [rect(-10, -10, 1940, 1100, "url(#sky)", stroke=None, width=0)]
    parts.append(circle(1420, 300, 95, "#fff7b0", width=0, stroke=None, opacity=0.6))
    parts.append(circle(1420, 300, 70, P["yellow"], width=8))
    for cx, cy, s in ((520, 270, 1.1), (1240, 200, 0.8), (820, 170, 0.6)):
        parts.append(cloud(cx, cy, s))
    parts.append(path("M-20,640 C240,520 520,520 760,610 C980,690 1180,520 1460,540 C1700,560 1820,600 1940,620 "
                      "L1940,720 L-20,720 Z", "url(#hillBack)", width=8))
    parts.append(path("M-20,690 C300,600 560,640 820,680 C1100,720 1400,600 1940,670 L1940,720 L-20,720 Z",
                      "url(#hillFront)", width=8))
    for x, y, colour in ((330, 655, P["pink"]), (1580, 640, P["yellow"]), (1150, 676, P["white"])):
        parts.append(flower(x, y, colour))
    parts += floor()
    parts.append(curtain(False))
    parts.append(curtain(True))
    parts.append(valance())
    write(folder, "background.svg", 1920, 1080, parts, defs)


def flower(x, y, colour):
    petals = [circle(x + 11 * math.cos(a), y + 11 * math.sin(a), 9, colour, width=4)
              for a in (i * math.pi * 2 / 5 for i in range(5))]
    return "".join(petals) + circle(x, y, 7, P["orange"], width=4)


def ground_shadow(cx, cy, rx):
    return ellipse(cx, cy, rx, rx * 0.16, OUTLINE, stroke=None, width=0, opacity=0.22)


def heart_object(folder):
    defs = [radial_gradient("cushion", [(0, "#ff8a95"), (1, "#f0304a")], 0.4, 0.35, 0.7)]
    parts = [ground_shadow(110, 196, 80)]
    parts.append(path(heart_path(110, 104, 200), "url(#cushion)", width=10))
    # stitching just inside the edge makes it read as a soft cushion, not a sign
    parts.append(f'<path d="{heart_path(110, 104, 160)}" fill="none" stroke="#ffd0d6" stroke-width="5" '
                 'stroke-dasharray="12,10" stroke-linecap="round"/>')
    parts.append(shine(66, 62, 24, 13, -35, 0.6))
    parts.append(circle(150, 60, 6, P["white"], stroke=None, width=0, opacity=0.8))
    write(folder, "heart_object.svg", 220, 210, parts, defs)


def ice_object(folder):
    snow = "#ffffff"
    parts = [ground_shadow(100, 212, 78)]
    parts.append(circle(100, 158, 58, snow, width=9))
    parts.append(circle(100, 76, 46, snow, width=9))
    parts.append(path("M64,108 Q100,124 136,108 L140,126 Q100,142 60,126 Z", P["blue"], width=7))
    parts.append(path("M120,122 L132,166 L112,166 L106,126 Z", P["blue"], width=7))
    parts.append(line(124, 148, 118, 150, P["white"], 4))
    parts.append(circle(84, 68, 7, OUTLINE, stroke=None, width=0))
    parts.append(circle(116, 68, 7, OUTLINE, stroke=None, width=0))
    parts.append(circle(86, 66, 2.5, P["white"], stroke=None, width=0))
    parts.append(circle(118, 66, 2.5, P["white"], stroke=None, width=0))
    parts.append(path("M96,80 L130,88 L96,92 Z", P["orange"], width=5))
    parts.append(path("M86,98 Q100,106 114,98", None, width=5))
    for y in (150, 176):
        parts.append(circle(100, y, 6, OUTLINE, stroke=None, width=0))
    parts.append(path("M70,36 L74,10 Q100,2 126,10 L130,36 Z", P["ice_dark"], width=7))
    parts.append(ellipse(100, 36, 50, 10, P["ice_dark"], width=7))
    parts.append(shine(70, 132, 10, 18, 30, 0.9))
    parts.append(group([polygon(star_points(0, 0, 16, 5, 4), P["ice"], width=4)], translate(166, 70)))
    parts.append(group([polygon(star_points(0, 0, 11, 4, 4), P["ice"], width=4)], translate(30, 52)))
    write(folder, "ice_object.svg", 200, 226, parts)


def lantern_glow(gid="glow"):
    return radial_gradient(gid, [(0, "#fffbd0"), (0.5, "#ffd84a"), (1, "#ff9a1c")], 0.5, 0.5, 0.6)


def lantern(gid="glow", panes=("#ff5a7a", "#4fb7ff")):
    """The fanous drawn in a 180 x 226 box; `gid` names a lantern_glow gradient in the file's defs."""
    gold, gold_dark = P["gold"], P["gold_dark"]
    parts = [circle(90, 16, 12, None, width=6)]
    parts.append(path("M90,26 L90,36", None, width=6))
    parts.append(path("M50,70 Q90,10 130,70 Z", gold, width=8))
    parts.append(rect(40, 66, 100, 16, gold_dark, rx=6, width=7))
    body = "M44,82 L136,82 L150,130 L136,170 L44,170 L30,130 Z"
    parts.append(path(body, f"url(#{gid})", width=8))
    side_panes = [("M44,82 L66,82 L60,170 L44,170 L30,130 Z", panes[0]),
                  ("M114,82 L136,82 L150,130 L136,170 L120,170 Z", panes[1])]
    for d, colour in side_panes:
        parts.append(path(d, colour, width=7, opacity=0.85))
    parts.append(path(body, None, width=8))
    parts.append(line(66, 82, 60, 170, gold_dark, 8))
    parts.append(line(114, 82, 120, 170, gold_dark, 8))
    parts.append(line(30, 130, 150, 130, gold_dark, 6))
    parts.append(path("M80,122 Q90,96 100,122 Q100,140 90,140 Q80,140 80,122 Z", "#fff7c0", width=5))
    parts.append(path("M72,54 Q90,40 108,54", None, gold_dark, 5))
    parts.append(path("M44,170 L136,170 L118,196 L62,196 Z", gold, width=8))
    parts.append(rect(56, 194, 68, 14, gold_dark, rx=6, width=7))
    for x in (54, 90, 126):
        parts.append(circle(x, 176, 5, "#ff5a7a", width=3))
    parts.append(shine(52, 110, 6, 16, 10, 0.7))
    return parts


def fanos(folder):
    write(folder, "fanos.svg", 180, 226, [ground_shadow(90, 216, 62)] + lantern(), [lantern_glow()])


def particles(folder):
    write(folder, "heart_particle.svg", 64, 64, [heart(32, 34, 54, "#ff4f6e", width=5)])
    arms = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        ex, ey = 32 + 24 * math.cos(a), 32 + 24 * math.sin(a)
        arms.append(f"M32,32 L{ex:.1f},{ey:.1f}")
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = 32 + 15 * math.cos(a), 32 + 15 * math.sin(a)
            arms.append(f"M{mx:.1f},{my:.1f} L{mx + 8 * math.cos(b):.1f},{my + 8 * math.sin(b):.1f}")
    write(folder, "snowflake.svg", 64, 64, [stroke_glyph(arms, "#ffffff", 11, 5),
                                            circle(32, 32, 6, "#dff6ff", width=3)])
    defs = [linear_gradient("bar", [(0, "#ffe14d"), (0.5, "#ff8a3d"), (1, "#ff4f8b")])]
    write(folder, "bar.svg", 40, 120, [rect(4, 4, 32, 112, "url(#bar)", rx=14, width=6),
                                        rect(10, 12, 7, 40, P["white"], rx=3.5, stroke=None, width=0,
                                             opacity=0.55)], defs)


def balloon_shape(fill, dark):
    return [
        path("M75,156 C70,176 86,188 76,200 C68,210 80,214 76,218", None, OUTLINE, 4),
        path("M75,8 C116,8 140,40 140,78 C140,118 108,150 75,150 C42,150 10,118 10,78 C10,40 34,8 75,8 Z",
             fill, width=8),
        path("M30,110 C40,132 58,142 75,144", None, dark, 8, opacity=0.6),
        polygon([(75, 148), (66, 162), (84, 162)], dark, width=6),
        shine(46, 48, 12, 22, 28, 0.6),
        circle(58, 28, 5, P["white"], stroke=None, width=0, opacity=0.7),
    ]


def shred(cx, cy, size, angle, fill):
    points = [(-1, -0.4), (-0.3, -0.7), (0.2, -0.3), (0.9, -0.6), (0.7, 0.3), (0.1, 0.5), (-0.6, 0.6)]
    return group([polygon([(x * size, y * size) for x, y in points], fill, width=5)],
                 f"{translate(cx, cy)} {rotate(angle)}")


def balloon_pop_frames(fill, dark, seed):
    centre = (75, 80)
    rng = random.Random(seed)
    burst = polygon(star_points(*centre, 70, 40, 9, -80), fill, width=8)
    flash = polygon(star_points(*centre, 40, 22, 8, -70), "#fffbe0", width=0, stroke=None)
    frame1 = [burst, flash, shine(60, 60, 10, 14, 28, 0.6)]
    frame2 = [path("M75,160 C70,176 86,188 76,200 C68,210 80,214 76,218", None, OUTLINE, 4)]
    frame3 = []
    for i in range(8):
        a = math.radians(i * 45 + rng.uniform(-12, 12))
        near, far = rng.uniform(36, 46), rng.uniform(54, 62)
        frame2.append(shred(centre[0] + near * math.cos(a), centre[1] + near * math.sin(a),
                            rng.uniform(14, 20), rng.uniform(0, 360), fill if i % 3 else dark))
        if i % 2 == 0:
            frame3.append(group([shred(centre[0] + far * math.cos(a), centre[1] + far * math.sin(a),
                                       rng.uniform(8, 11), rng.uniform(0, 360), fill)], opacity=0.7))
        else:
            frame3.append(circle(centre[0] + far * math.cos(a), centre[1] + far * math.sin(a), 4,
                                 P["white"], width=3, opacity=0.7))
    frame2 += [group([polygon(star_points(0, 0, 9, 3, 4), "#fff3a0", width=3)], translate(x, y))
               for x, y in ((75, 80), (40, 40), (112, 112))]
    return frame1, frame2, frame3


def balloons(folder):
    for index, (name, (fill, dark)) in enumerate(BALLOON_COLOURS.items()):
        write(folder, f"balloon_{name}.svg", 150, 220, balloon_shape(fill, dark))
        for number, frame in enumerate(balloon_pop_frames(fill, dark, index), start=1):
            write(folder, f"balloon_{name}_pop{number}.svg", 150, 220, frame)


def make(assets):
    folder = os.path.join(assets, "sprites", "stage")
    background(folder)
    heart_object(folder)
    ice_object(folder)
    fanos(folder)
    particles(folder)
    balloons(folder)
