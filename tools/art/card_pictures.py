# SPDX-License-Identifier: MIT
"""The learning cards' pictures: things and animals a small child knows, each drawn on a 200 x 200 px
canvas centred on (100, 100) in the house style (flat fills, dark outline, a gloss spot).

PICTURES maps a picture name to its drawing function; `picture(name, cx, cy, size)` places one.
"""
import math

from svgkit import OUTLINE, P, circle, ellipse, group, line, path, polygon, rect, shine, star_points

W = 5  # outline width on the 200 px canvas
NONE = dict(stroke=None, width=0)


def dot(x, y, r=5, fill=OUTLINE):
    return circle(x, y, r, fill, **NONE)


def eyes(x1, x2, y, r=6):
    return dot(x1, y, r) + dot(x2, y, r) + dot(x1 - r * 0.35, y - r * 0.35, r * 0.35, P["white"]) + \
        dot(x2 - r * 0.35, y - r * 0.35, r * 0.35, P["white"])


def smile(cx, cy, w=14, depth=8):
    return path(f"M{cx - w},{cy} Q{cx},{cy + depth} {cx + w},{cy}", None, width=W * 0.8)


def cheeks(x1, x2, y):
    return (ellipse(x1, y, 9, 5, P["pink"], opacity=0.8, **NONE) + ellipse(x2, y, 9, 5, P["pink"], opacity=0.8, **NONE))


def leaf(x, y, angle, size=1.0, fill=P["green"]):
    d = f"M0,0 C{10 * size},{-14 * size} {26 * size},{-14 * size} {34 * size},0 C{26 * size},{10 * size} {10 * size},{10 * size} 0,0 Z"
    return group([path(d, fill, width=W * 0.8)], f"translate({x},{y}) rotate({angle})")


def blob(points, fill, width=W):
    """A closed smooth shape through the points (Catmull-Rom as cubic curves)."""
    n = len(points)
    d = f"M{points[0][0]:.1f},{points[0][1]:.1f} "
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f} "
    return path(d + "Z", fill, width=width)


# --- fruit and food ------------------------------------------------------------------------------

def apple():
    body = "M100,58 C80,40 36,46 36,96 C36,140 66,176 86,172 C94,170 98,166 100,166 C102,166 106,170 114,172 C134,176 164,140 164,96 C164,46 120,40 100,58 Z"
    return [path("M100,60 C100,44 104,32 112,24", None, P["brown"], W * 1.4), leaf(104, 40, -30, 1.1),
            path(body, P["red"], width=W), shine(66, 82, 10, 18, 25)]


def orange_fruit():
    return [circle(100, 108, 62, P["orange"], width=W), leaf(100, 48, -25, 1.1),
            dot(100, 48, 5, P["brown"]), shine(72, 82, 10, 16, 30),
            *[dot(100 + 34 * math.cos(a), 112 + 30 * math.sin(a), 2.5, P["orange_dark"]) for a in (0.5, 1.7, 2.9, 4.2, 5.4)]]


def lemon():
    d = "M30,104 C30,70 66,50 100,50 C134,50 170,70 170,104 C170,138 134,156 100,156 C66,156 30,138 30,104 Z"
    return [path("M20,104 L34,104", None, width=W * 1.6), path("M166,104 L180,104", None, width=W * 1.6),
            path(d, P["yellow"], width=W), leaf(104, 54, -40, 0.9), shine(70, 82, 16, 9, -15)]


def pear():
    d = "M100,46 C84,46 80,62 80,76 C80,92 52,104 52,136 C52,164 76,178 100,178 C124,178 148,164 148,136 C148,104 120,92 120,76 C120,62 116,46 100,46 Z"
    return [path("M100,48 C100,36 102,28 108,22", None, P["brown"], W * 1.4), leaf(104, 34, -20),
            path(d, "#b5e655", width=W), shine(76, 126, 9, 18, 15)]


def grapes():
    parts = [path("M100,46 C100,34 104,26 112,20", None, P["brown"], W * 1.3), leaf(104, 36, -35, 1.2)]
    for row, (count, y) in enumerate(((4, 64), (3, 94), (3, 122), (2, 150), (1, 176))):
        for i in range(count):
            x = 100 + (i - (count - 1) / 2) * 30
            parts.append(circle(x, y, 17, P["purple"], width=W * 0.8))
            parts.append(dot(x - 6, y - 6, 4, P["white"]))
    return parts


def banana():
    d = "M40,60 C50,120 100,160 164,140 C170,138 172,130 166,128 C114,134 74,110 56,56 C54,48 40,50 40,60 Z"
    return [path(d, P["yellow"], width=W), path("M40,60 L34,44 L46,42 L50,56", P["brown"], width=W * 0.8),
            path("M62,80 C80,116 112,130 150,130", None, P["yellow_dark"], W * 0.8),
            dot(166, 133, 4, P["brown"])]


def watermelon():
    return [path("M20,80 A80,80 0 0 0 180,80 Z", P["green"], width=W),
            path("M32,80 A68,68 0 0 0 168,80 Z", P["white"], **NONE),
            path("M40,80 A60,60 0 0 0 160,80 Z", P["red"], **NONE),
            *[ellipse(x, y, 4, 7, OUTLINE, **NONE) for x, y in ((70, 100), (100, 116), (130, 100), (86, 126), (116, 126), (100, 94))],
            line(20, 80, 180, 80, width=W)]


def egg():
    d = "M100,28 C136,28 160,96 160,124 C160,158 134,178 100,178 C66,178 40,158 40,124 C40,96 64,28 100,28 Z"
    return [path(d, "#fff8ec", width=W), shine(76, 80, 10, 20, 15, 0.9),
            ellipse(120, 150, 18, 10, "#f3e2c8", **NONE)]


def icecream():
    return [polygon([(62, 100), (138, 100), (100, 186)], P["wood"], width=W),
            path("M72,118 L118,160 M128,118 L86,158", None, P["wood_dark"], W * 0.7),
            circle(100, 66, 36, P["pink"], width=W), circle(70, 92, 22, P["pink"], width=W),
            circle(130, 92, 22, P["pink"], width=W), circle(100, 96, 24, P["pink"], **NONE),
            circle(100, 28, 10, P["red"], width=W * 0.8), shine(86, 54, 9, 6, -30)]


def juice():
    return [path("M56,52 L144,52 L132,178 L68,178 Z", "#e9f7ff", width=W),
            path("M61,86 L139,86 L131,174 L69,174 Z", P["orange"], **NONE),
            path("M56,52 L144,52 L132,178 L68,178 Z", None, width=W),
            path("M118,52 L132,14 L150,14", None, P["red"], W * 1.6),
            circle(144, 56, 20, P["orange"], width=W * 0.8), shine(78, 120, 6, 24, 5, 0.6)]


def corn():
    d = "M100,24 C126,24 134,70 134,110 C134,150 118,170 100,170 C82,170 66,150 66,110 C66,70 74,24 100,24 Z"
    parts = [path(d, P["yellow"], width=W)]
    for y in range(44, 166, 18):
        for x in (80, 100, 120):
            if abs(x - 100) < 20 + (y - 24) * 0.1:
                parts.append(circle(x, y, 7, P["gold"], width=2))
    parts += [path("M100,190 C60,180 40,140 50,96 C70,130 86,150 100,190 Z", P["green"], width=W),
              path("M100,190 C140,180 160,140 150,96 C130,130 114,150 100,190 Z", P["green"], width=W)]
    return parts


# --- things --------------------------------------------------------------------------------------

def ball():
    return [circle(100, 100, 72, P["white"], width=W),
            path("M100,28 A72,72 0 0 1 172,100 L100,100 Z", P["red"], **NONE),
            path("M100,172 A72,72 0 0 1 28,100 L100,100 Z", P["blue"], **NONE),
            path("M172,100 A72,72 0 0 1 100,172 L100,100 Z", P["yellow"], **NONE),
            circle(100, 100, 72, None, width=W), line(28, 100, 172, 100, width=W * 0.7),
            line(100, 28, 100, 172, width=W * 0.7), shine(70, 64, 14, 8, -35, 0.7)]


def hat():
    return [ellipse(100, 146, 84, 22, P["blue_dark"], width=W),
            path("M48,146 C48,90 60,52 100,52 C140,52 152,90 152,146 Z", P["blue"], width=W),
            path("M50,122 C80,130 120,130 150,122 L151,140 C120,148 80,148 49,140 Z", P["red"], width=W * 0.8),
            shine(74, 82, 7, 18, 10)]


def kite():
    return [path("M100,150 C90,170 120,176 106,192", None, width=W * 0.7),
            *[polygon([(x - 8, y - 6), (x + 8, y + 6), (x - 8, y + 6), (x + 8, y - 6)], P["pink"], width=3)
              for x, y in ((98, 168), (114, 184))],
            polygon([(100, 16), (156, 72), (100, 150), (44, 72)], P["yellow"], width=W),
            polygon([(100, 16), (156, 72), (100, 72)], P["red"], **NONE),
            polygon([(100, 150), (44, 72), (100, 72)], P["red"], **NONE),
            polygon([(100, 16), (156, 72), (100, 150), (44, 72)], None, width=W),
            line(100, 16, 100, 150, width=W * 0.6), line(44, 72, 156, 72, width=W * 0.6)]


def moon():
    d = "M124,24 C70,30 44,70 44,104 C44,148 80,182 124,178 C96,164 80,136 80,104 C80,70 100,40 124,24 Z"
    return [path(d, P["yellow"], width=W), dot(68, 96, 4), path("M62,118 Q70,124 76,118", None, width=3),
            polygon(star_points(150, 60, 16, 7), P["yellow"], width=3),
            polygon(star_points(158, 130, 11, 5), P["yellow"], width=3)]


def sun():
    rays = [polygon([(100 + 92 * math.cos(a), 100 + 92 * math.sin(a)),
                     (100 + 60 * math.cos(a + 0.22), 100 + 60 * math.sin(a + 0.22)),
                     (100 + 60 * math.cos(a - 0.22), 100 + 60 * math.sin(a - 0.22))], P["orange"], width=W * 0.8)
            for a in (i * math.pi / 6 for i in range(12))]
    return rays + [circle(100, 100, 56, P["yellow"], width=W), eyes(82, 118, 94), smile(100, 114, 16, 12),
                   cheeks(72, 128, 114)]


def star():
    return [polygon(star_points(100, 106, 84, 38), P["yellow"], width=W), eyes(86, 114, 104, 5),
            smile(100, 118, 10, 7), shine(76, 72, 9, 5, -30)]


def cloud_picture():
    puffs = [(56, 116, 34), (88, 88, 42), (128, 92, 38), (150, 122, 28), (104, 126, 36)]
    under = [circle(x, y, r + W, OUTLINE, **NONE) for x, y, r in puffs]
    over = [circle(x, y, r, P["white"], **NONE) for x, y, r in puffs]
    return under + over + [eyes(90, 122, 112, 5), smile(106, 124, 9, 6)]


def rainbow():
    colours = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"], P["purple"]]
    parts = [path(f"M{20 + i * 10},150 A{80 - i * 10},{80 - i * 10} 0 0 1 {180 - i * 10},150", None, c, 11)
             for i, c in enumerate(colours)]
    puff = lambda x: [circle(x - 12, 152, 14, P["white"], width=3), circle(x + 10, 150, 16, P["white"], width=3)]
    return parts + puff(26) + puff(172)


def tree():
    return [rect(86, 110, 28, 74, P["brown"], rx=6, width=W),
            *[circle(x, y, r, P["green"], width=W) for x, y, r in ((64, 96, 36), (136, 96, 36), (100, 60, 44))],
            circle(100, 94, 40, P["green"], **NONE),
            *[dot(x, y, 7, P["red"]) for x, y in ((76, 84), (120, 62), (132, 104), (96, 108))]]


def umbrella():
    return [path("M100,100 L100,166 C100,182 78,182 78,166", None, width=W * 1.2),
            path("M22,100 C24,50 60,24 100,24 C140,24 176,50 178,100 C164,88 148,88 139,100 C126,88 112,88 100,100 "
                 "C88,88 74,88 61,100 C52,88 36,88 22,100 Z", P["red"], width=W),
            path("M100,24 C86,40 78,70 80,98 M100,24 C114,40 122,70 120,98", None, P["red_dark"], W * 0.7),
            dot(100, 20, 6)]


def van():
    return [path("M20,140 L20,70 C20,56 30,50 44,50 L132,50 C150,50 162,70 176,100 L180,140 Z", P["teal"], width=W),
            rect(32, 62, 38, 32, P["sky_light"], rx=6, width=W * 0.8),
            rect(80, 62, 38, 32, P["sky_light"], rx=6, width=W * 0.8),
            path("M130,62 L146,62 C154,62 160,76 164,94 L130,94 Z", P["sky_light"], width=W * 0.8),
            circle(56, 142, 20, "#4a4a5a", width=W), circle(56, 142, 8, P["grey"], **NONE),
            circle(148, 142, 20, "#4a4a5a", width=W), circle(148, 142, 8, P["grey"], **NONE),
            rect(170, 112, 12, 10, P["yellow"], rx=3, width=3)]


def xylophone():
    colours = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"], P["purple"]]
    parts = [line(22, 70, 178, 86, P["brown"], W * 1.4), line(22, 150, 178, 126, P["brown"], W * 1.4)]
    for i, c in enumerate(colours):
        x = 28 + i * 26
        h = 96 - i * 9
        parts.append(rect(x, 110 - h / 2, 20, h, c, rx=5, width=W * 0.8))
    parts += [line(120, 20, 150, 60, P["brown"], W), circle(116, 16, 9, P["red"], width=W * 0.8),
              line(170, 20, 168, 64, P["brown"], W), circle(172, 16, 9, P["blue"], width=W * 0.8)]
    return parts


def yoyo():
    return [path("M100,100 C100,60 120,30 150,14", None, width=W * 0.8), circle(150, 14, 6, P["red"], width=3),
            circle(100, 112, 64, P["red"], width=W), circle(100, 112, 40, P["pink"], width=W * 0.8),
            circle(100, 112, 10, P["white"], width=W * 0.8), shine(70, 80, 12, 7, -35)]


def nest():
    return [ellipse(82, 104, 20, 26, P["sky"], width=W), ellipse(118, 104, 20, 26, "#fff4e0", width=W),
            ellipse(100, 98, 18, 24, "#ffe27a", width=W),
            path("M24,110 C30,170 170,170 176,110 Z", P["wood"], width=W),
            path("M34,124 C70,136 130,136 166,124 M40,140 C80,150 120,150 160,140 M52,112 L80,150 M148,112 L120,152",
                 None, P["wood_dark"], W * 0.7)]


def queen():
    crown = "M58,66 L52,20 L78,44 L100,12 L122,44 L148,20 L142,66 Z"
    return [path("M40,120 C30,70 60,52 100,52 C140,52 170,70 160,120 C166,146 160,166 148,176 L52,176 C40,166 34,146 40,120 Z",
                 P["brown"], width=W),
            path("M44,178 C48,158 70,150 100,150 C130,150 152,158 156,178 Z", P["purple"], width=W),
            circle(100, 112, 44, "#ffd1a8", width=W), eyes(84, 116, 106, 6), smile(100, 124, 12, 8),
            cheeks(74, 126, 124), path(crown, P["gold"], width=W), circle(100, 14, 7, P["red"], width=3),
            circle(100, 54, 7, P["red"], width=3), circle(76, 56, 5, P["blue"], width=3),
            circle(124, 56, 5, P["blue"], width=3)]


def feather():
    vane = "M150,24 C176,60 160,120 92,168 C80,130 90,60 150,24 Z"
    return [path(vane, P["teal"], width=W), path("M150,24 C130,80 110,130 60,186", None, width=W * 0.9),
            *[path(f"M{x},{y} l{dx},{dy}", None, P["teal_dark"], W * 0.6)
              for x, y, dx, dy in ((134, 64, 18, -6), (124, 92, 22, -4), (112, 120, 22, 0), (128, 60, -14, 18),
                                   (116, 90, -16, 20))]]


def plane():
    return [path("M24,110 C24,96 40,88 60,88 L150,88 C170,88 184,98 184,106 C184,114 170,122 150,122 L60,122 C40,122 24,118 24,110 Z",
                 P["white"], width=W),
            path("M92,92 L70,30 L90,30 L126,92 Z", P["red"], width=W),
            path("M92,118 L70,178 L90,178 L126,118 Z", P["red"], width=W),
            path("M36,96 L24,62 L40,62 L58,92 Z", P["red"], width=W * 0.8),
            *[circle(x, 104, 6, P["sky"], width=3) for x in (80, 100, 120, 140)],
            path("M160,94 C170,96 176,100 178,104 L160,104 Z", P["sky"], width=3)]


def envelope():
    return [rect(26, 54, 148, 100, P["cream"], rx=8, width=W),
            path("M28,58 L100,114 L172,58", None, width=W),
            path("M28,150 L80,100 M172,150 L120,100", None, width=W * 0.7),
            *[path(f"M{100 + dx},{112 + dy} " + "c-6,-8 -18,-2 -10,8 l10,10 l10,-10 c8,-10 -4,-16 -10,-8 z", P["red"], width=3)
              for dx, dy in ((0, 0),)]]


def gift():
    return [rect(34, 84, 132, 96, P["purple"], rx=8, width=W), rect(26, 62, 148, 30, P["purple_dark"], rx=6, width=W),
            rect(88, 62, 24, 118, P["yellow"], width=W * 0.8),
            path("M100,62 C80,30 50,40 64,58 C70,64 88,64 100,62 C112,64 130,64 136,58 C150,40 120,30 100,62 Z",
                 P["yellow"], width=W)]


def flower_picture():
    petals = [circle(100 + 34 * math.cos(a), 80 + 34 * math.sin(a), 26, P["pink"], width=W)
              for a in (i * math.pi * 2 / 6 for i in range(6))]
    return [path("M100,110 C98,140 100,160 100,190", None, P["green_dark"], W * 1.6), leaf(102, 160, -30, 1.3),
            leaf(98, 150, 210, 1.1)] + petals + [circle(100, 80, 24, P["yellow"], width=W), eyes(92, 108, 78, 4),
                                                smile(100, 88, 7, 5)]


def hand():
    d = ("M62,186 C48,150 40,120 40,100 C40,90 52,86 58,96 L66,116 L66,44 C66,32 84,32 84,44 L84,98 "
         "L86,32 C86,20 104,20 104,32 L104,98 L108,40 C108,28 126,28 126,40 L124,102 L130,58 C130,46 148,46 148,58 "
         "L144,130 C142,160 134,176 130,186 Z")
    return [path(d, "#ffd1a8", width=W), path("M84,98 L84,120 M104,98 L104,122 M124,102 L122,122", None, "#e8a878", W * 0.6)]


# --- animals -------------------------------------------------------------------------------------

def head(fill, ears):
    """A round animal face with its ears drawn behind it; returns the list of parts."""
    return ears + [ellipse(100, 108, 62, 58, fill, width=W)]


def nose_mouth(y, fill=OUTLINE, r=7):
    return [ellipse(100, y, r + 2, r, fill, width=3),
            path(f"M100,{y + r} L100,{y + r + 8} M100,{y + r + 8} Q90,{y + r + 16} 84,{y + r + 8} "
                 f"M100,{y + r + 8} Q110,{y + r + 16} 116,{y + r + 8}", None, width=W * 0.7)]


def cat():
    ears = [polygon([(46, 84), (52, 26), (92, 58)], "#ffae5c", width=W), polygon([(154, 84), (148, 26), (108, 58)], "#ffae5c", width=W),
            polygon([(56, 70), (58, 42), (80, 60)], P["pink"], **NONE), polygon([(144, 70), (142, 42), (120, 60)], P["pink"], **NONE)]
    whiskers = path("M70,128 L28,120 M70,136 L30,142 M130,128 L172,120 M130,136 L170,142", None, width=W * 0.5)
    return head("#ffae5c", ears) + [path("M80,56 L86,76 M100,52 L100,74 M120,56 L114,76", None, "#e07a2a", W),
                                    eyes(78, 122, 104, 8)] + nose_mouth(124, P["pink"], 6) + [whiskers]


def dog():
    ears = [ellipse(44, 100, 20, 44, P["brown"], width=W), ellipse(156, 100, 20, 44, P["brown"], width=W)]
    return [ears[0], ears[1], ellipse(100, 104, 56, 60, "#e2b07a", width=W),
            ellipse(124, 92, 20, 18, P["brown"], opacity=0.6, **NONE),
            ellipse(100, 136, 30, 22, P["cream"], width=W * 0.7), eyes(80, 120, 96, 8)] + nose_mouth(128, OUTLINE, 9) + \
        [path("M100,152 C100,168 112,170 114,156", "#ff6f8f", width=3)]


def cow():
    return [polygon([(56, 56), (40, 24), (70, 48)], P["cream"], width=W), polygon([(144, 56), (160, 24), (130, 48)], P["cream"], width=W),
            ellipse(38, 78, 24, 12, P["white"], width=W), ellipse(162, 78, 24, 12, P["white"], width=W),
            ellipse(100, 96, 56, 56, P["white"], width=W), blob([(120, 54), (146, 66), (150, 96), (128, 88)], OUTLINE, 0),
            ellipse(100, 142, 46, 30, "#ffb3c7", width=W), ellipse(86, 144, 6, 8, OUTLINE, **NONE),
            ellipse(114, 144, 6, 8, OUTLINE, **NONE), eyes(78, 122, 92, 8)]


def sheep():
    wool = [(100 + 58 * math.cos(a), 100 + 54 * math.sin(a)) for a in (i * math.pi / 5 for i in range(10))]
    return [*[circle(x, y, 24, P["white"], width=W) for x, y in wool], circle(100, 100, 54, P["white"], **NONE),
            ellipse(56, 96, 16, 9, "#5a4a6e", width=W * 0.7), ellipse(144, 96, 16, 9, "#5a4a6e", width=W * 0.7),
            ellipse(100, 110, 34, 40, "#5a4a6e", width=W), eyes(88, 112, 104, 6),
            dot(100, 128, 4, P["pink"]), circle(100, 66, 16, P["white"], width=W * 0.7),
            circle(86, 72, 12, P["white"], width=W * 0.7), circle(114, 72, 12, P["white"], width=W * 0.7)]


def pig():
    ears = [polygon([(50, 70), (44, 30), (84, 52)], "#ffa3c0", width=W), polygon([(150, 70), (156, 30), (116, 52)], "#ffa3c0", width=W)]
    return head("#ffb8cf", ears) + [eyes(76, 124, 94, 7), ellipse(100, 128, 28, 20, "#ff8fb0", width=W),
                                    ellipse(90, 128, 5, 8, "#b0466a", **NONE), ellipse(110, 128, 5, 8, "#b0466a", **NONE),
                                    cheeks(60, 140, 120)]


def lion_picture():
    mane = polygon(star_points(100, 104, 92, 72, 16), P["orange_dark"], width=W)
    return [mane, circle(56, 58, 16, P["yellow"], width=W), circle(144, 58, 16, P["yellow"], width=W),
            circle(100, 106, 60, P["yellow"], width=W), ellipse(100, 134, 30, 22, P["cream"], **NONE),
            eyes(78, 122, 96, 8)] + nose_mouth(120, P["brown"], 8)


def bear():
    return [circle(52, 54, 22, P["brown"], width=W), circle(148, 54, 22, P["brown"], width=W),
            circle(52, 54, 10, "#d9a77a", **NONE), circle(148, 54, 10, "#d9a77a", **NONE),
            ellipse(100, 106, 64, 60, P["brown"], width=W), ellipse(100, 134, 30, 24, "#d9a77a", width=W * 0.6),
            eyes(76, 124, 96, 7)] + nose_mouth(124, OUTLINE, 8)


def rabbit():
    ears = [ellipse(74, 46, 16, 44, P["white"], width=W), ellipse(126, 46, 16, 44, P["white"], width=W),
            ellipse(74, 48, 7, 32, P["pink"], **NONE), ellipse(126, 48, 7, 32, P["pink"], **NONE)]
    return ears + [ellipse(100, 128, 58, 52, P["white"], width=W), eyes(80, 120, 120, 7),
                   ellipse(100, 140, 7, 5, P["pink"], width=3), path("M100,145 L100,152 Q92,160 86,152 M100,152 Q108,160 114,152", None, width=W * 0.6),
                   rect(92, 154, 16, 12, P["white"], rx=2, width=3), cheeks(66, 134, 144)]


def fox():
    ears = [polygon([(44, 90), (46, 22), (90, 60)], P["orange"], width=W), polygon([(156, 90), (154, 22), (110, 60)], P["orange"], width=W)]
    face = path("M36,80 C40,60 70,52 100,52 C130,52 160,60 164,80 C160,120 120,150 100,170 C80,150 40,120 36,80 Z", P["orange"], width=W)
    cheeks_white = path("M40,90 C60,110 84,124 100,170 C116,124 140,110 160,90 C140,130 116,150 100,170 C84,150 60,130 40,90 Z", P["white"], width=W * 0.6)
    return ears + [face, cheeks_white, eyes(76, 124, 96, 7), ellipse(100, 160, 9, 7, OUTLINE, **NONE)]


def frog():
    return [circle(66, 62, 28, P["green"], width=W), circle(134, 62, 28, P["green"], width=W),
            circle(66, 62, 16, P["white"], width=W * 0.6), circle(134, 62, 16, P["white"], width=W * 0.6),
            dot(68, 64, 8), dot(136, 64, 8), ellipse(100, 120, 78, 52, P["green"], width=W),
            circle(66, 62, 16, P["white"], width=W * 0.6), circle(134, 62, 16, P["white"], width=W * 0.6),
            dot(68, 64, 8), dot(136, 64, 8),
            path("M52,122 Q100,160 148,122", None, width=W), cheeks(52, 148, 136)]


def elephant():
    return [ellipse(44, 96, 36, 46, "#9aa6c2", width=W), ellipse(156, 96, 36, 46, "#9aa6c2", width=W),
            ellipse(44, 96, 22, 32, "#ffb3c7", **NONE), ellipse(156, 96, 22, 32, "#ffb3c7", **NONE),
            ellipse(100, 92, 48, 50, "#aeb8d2", width=W),
            path("M86,116 C84,150 84,170 104,184 C114,188 122,180 116,172 C104,164 112,140 114,116 Z", "#aeb8d2", width=W),
            eyes(80, 120, 86, 7), path("M80,124 L66,138 M120,124 L134,138", None, P["white"], W * 1.4)]


def giraffe():
    spots = [(70, 112, 9), (128, 112, 8), (100, 86, 7), (86, 146, 7), (118, 146, 8)]
    return [line(78, 36, 84, 60, width=W), line(122, 36, 116, 60, width=W), dot(78, 34, 8, P["brown"]), dot(122, 34, 8, P["brown"]),
            ellipse(48, 70, 20, 10, P["yellow"], width=W), ellipse(152, 70, 20, 10, P["yellow"], width=W),
            ellipse(100, 110, 52, 64, P["yellow"], width=W)] + [circle(x, y, r, "#d8902c", **NONE) for x, y, r in spots] + \
        [ellipse(100, 150, 34, 22, "#f5d08a", width=W * 0.6), dot(88, 150, 4), dot(112, 150, 4), eyes(80, 120, 104, 7)]


def zebra():
    stripes = "M60,68 L84,76 M56,92 L80,94 M140,68 L116,76 M144,92 L120,94 M100,50 L100,74"
    return [polygon([(62, 54), (56, 18), (86, 44)], P["white"], width=W), polygon([(138, 54), (144, 18), (114, 44)], P["white"], width=W),
            path("M74,40 L90,20 L100,38 L110,20 L126,40", None, width=W * 1.8),
            ellipse(100, 94, 50, 52, P["white"], width=W), path(stripes, None, width=W * 1.6),
            ellipse(100, 146, 34, 30, "#5a4a6e", width=W), dot(88, 150, 5, P["white"]), dot(112, 150, 5, P["white"]),
            eyes(80, 120, 96, 7)]


def horse():
    return [polygon([(68, 52), (66, 18), (90, 42)], "#c47a42", width=W), polygon([(132, 52), (134, 18), (110, 42)], "#c47a42", width=W),
            path("M62,72 C62,44 138,44 138,72 L132,140 C130,170 70,170 68,140 Z", "#c47a42", width=W),
            path("M84,36 C96,24 110,28 118,40 C108,50 96,64 86,80 C80,60 80,46 84,36 Z", OUTLINE, width=W),
            ellipse(100, 146, 34, 26, "#e2a878", width=W * 0.7), ellipse(88, 148, 5, 7, OUTLINE, **NONE),
            ellipse(112, 148, 5, 7, OUTLINE, **NONE), eyes(80, 120, 90, 7)]


def camel():
    body = "M30,120 C30,80 50,70 66,84 C76,56 100,56 108,84 C116,92 124,96 132,96 L140,60 C142,44 172,40 176,56 L178,66 L160,70 L156,110 C150,140 120,146 90,146 C60,146 30,146 30,120 Z"
    legs = [rect(x, 136, 14, 50, "#d9a55a", rx=5, width=W) for x in (44, 66, 110, 132)]
    return legs + [path(body, "#e6b96e", width=W), dot(160, 54, 4), path("M172,66 L178,70", None, width=3)]


def duck():
    return [ellipse(92, 128, 62, 44, P["yellow"], width=W), path("M44,108 C60,100 86,120 92,140", None, P["yellow_dark"], W * 0.8),
            circle(136, 70, 36, P["yellow"], width=W), eyes(144, 144, 62, 6),
            path("M164,76 C186,74 192,84 182,92 C174,96 164,94 160,90 Z", P["orange"], width=W),
            path("M40,112 L22,96 L34,124 Z", P["yellow"], width=W * 0.8),
            path("M70,170 l-10,14 l24,0 Z M110,170 l-6,14 l24,0 Z", P["orange"], width=W * 0.7)]


def chick():
    return [ellipse(100, 120, 58, 56, "#ffe04a", width=W), path("M96,64 C92,50 100,44 104,52 C108,44 116,50 108,64", P["yellow"], width=W * 0.7),
            eyes(82, 118, 108, 7), polygon([(90, 126), (110, 126), (100, 142)], P["orange"], width=W * 0.7),
            path("M44,120 C30,112 30,140 48,140", P["yellow"], width=W * 0.7), path("M156,120 C170,112 170,140 152,140", P["yellow"], width=W * 0.7),
            cheeks(64, 136, 128), path("M80,176 l-6,12 M80,176 l4,12 M120,176 l-4,12 M120,176 l6,12", None, P["orange"], W * 0.8)]


def rooster():
    return [path("M58,118 C30,92 30,50 52,40 C56,70 70,90 80,100 Z", P["green"], width=W),
            path("M50,116 C26,112 24,80 36,70 C46,92 60,104 70,108 Z", P["blue"], width=W),
            ellipse(100, 130, 50, 42, P["white"], width=W), circle(124, 72, 30, P["white"], width=W),
            path("M104,48 C102,30 114,26 118,38 C120,24 134,24 134,38 C142,30 152,38 144,50 Z", P["red"], width=W * 0.8),
            path("M150,74 L172,82 L150,90 Z", P["yellow"], width=W * 0.7), path("M140,92 C150,100 146,116 136,108 Z", P["red"], width=W * 0.6),
            eyes(130, 130, 68, 6), path("M90,170 L86,190 M112,170 L116,190", None, P["orange"], W * 1.2)]


def owl():
    return [polygon([(48, 62), (52, 24), (80, 46)], "#8a5a3c", width=W), polygon([(152, 62), (148, 24), (120, 46)], "#8a5a3c", width=W),
            ellipse(100, 110, 62, 72, "#a9744f", width=W), ellipse(100, 136, 38, 40, "#f0d2a8", **NONE),
            circle(76, 84, 24, P["white"], width=W), circle(124, 84, 24, P["white"], width=W),
            dot(78, 86, 11), dot(122, 86, 11), dot(74, 82, 4, P["white"]), dot(118, 82, 4, P["white"]),
            polygon([(92, 104), (108, 104), (100, 120)], P["orange"], width=W * 0.7),
            path("M84,140 q6,6 12,0 M104,140 q6,6 12,0 M94,156 q6,6 12,0", None, "#a9744f", W * 0.6)]


def bird():
    return [ellipse(96, 112, 62, 48, P["blue"], width=W), path("M70,104 C90,96 120,112 116,136 C96,140 78,126 70,104 Z", P["blue_dark"], width=W * 0.8),
            circle(140, 80, 30, P["blue"], width=W), eyes(148, 148, 74, 6), polygon([(166, 78), (190, 86), (166, 94)], P["orange"], width=W * 0.7),
            path("M38,110 L12,96 L16,128 Z", P["blue_dark"], width=W * 0.8), ellipse(118, 128, 22, 16, P["cream"], **NONE),
            path("M86,158 L80,180 M108,158 L112,180", None, P["orange"], W)]


def bee():
    return [ellipse(72, 66, 30, 22, P["sky_light"], width=W * 0.8, opacity=0.9), ellipse(124, 62, 30, 22, P["sky_light"], width=W * 0.8, opacity=0.9),
            ellipse(100, 118, 64, 48, P["yellow"], width=W), path("M80,74 C72,100 72,140 80,162", None, width=W * 2.4),
            path("M116,72 C124,100 124,140 116,164", None, width=W * 2.4), polygon([(164, 112), (186, 118), (164, 126)], OUTLINE, width=3),
            circle(46, 112, 28, P["yellow"], width=W), eyes(40, 56, 106, 5), smile(48, 120, 8, 6),
            path("M38,86 C32,70 26,66 22,68 M54,86 C58,70 64,64 70,66", None, width=W * 0.7)]


def fish():
    return [path("M150,100 L188,66 L184,134 Z", P["orange_dark"], width=W),
            path("M24,100 C40,56 104,46 154,100 C104,154 40,144 24,100 Z", P["orange"], width=W),
            path("M88,76 C96,90 96,110 88,124", None, P["orange_dark"], W * 0.8),
            eyes(52, 52, 92, 7), path("M30,110 Q38,114 44,108", None, width=3), shine(70, 80, 12, 6, -10)]


PICTURES = {
    "apple": apple, "ball": ball, "cat": cat, "dog": dog, "egg": egg, "fish": fish, "grapes": grapes, "hat": hat,
    "icecream": icecream, "juice": juice, "kite": kite, "lemon": lemon, "moon": moon, "nest": nest,
    "orange": orange_fruit, "pear": pear, "queen": queen, "rainbow": rainbow, "sun": sun, "tree": tree,
    "umbrella": umbrella, "van": van, "watermelon": watermelon, "xylophone": xylophone, "yoyo": yoyo,
    "zebra": zebra, "rabbit": rabbit, "duck": duck, "fox": fox, "camel": camel, "horse": horse, "sheep": sheep,
    "bear": bear, "corn": corn, "feather": feather, "giraffe": giraffe, "chick": chick, "frog": frog,
    "plane": plane, "envelope": envelope, "cloud": cloud_picture, "elephant": elephant, "banana": banana,
    "star": star, "gift": gift, "flower": flower_picture, "hand": hand, "cow": cow, "lion": lion_picture,
    "rooster": rooster, "pig": pig, "owl": owl, "bird": bird, "bee": bee,
}


def picture(name, cx, cy, size):
    """The picture `name` centred on (cx, cy), `size` px wide and tall."""
    k = size / 200.0
    return group(PICTURES[name](), f"translate({cx - 100 * k:.1f},{cy - 100 * k:.1f}) scale({k:.4f})")
