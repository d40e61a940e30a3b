# SPDX-License-Identifier: MIT
"""The wardrobe: 12 hats, 8 glasses, 7 hair pieces and 12 scarves that hang from the character's anchors.

Each accessory is drawn on a canvas whose pivot (px from the top-left, in ANCHORS) lands on its anchor of
rig.json: hats and hair on the top of the head, glasses on the eyes, scarves on the neck. The same picture
is the item's picture in its shop. Order here is the shops' order and the character's list order.
"""
import os

from svgkit import (OUTLINE, P, circle, ellipse, group, heart_path, line, path, polygon, rect, rounded_star, shine,
                    star_points, write)

W = 8
# canvas size and pivot (px) of each category
ANCHORS = {
    "hat": {"size": (300, 240), "pivot": (150, 214)},
    "hair": {"size": (340, 200), "pivot": (170, 180)},
    "glasses": {"size": (260, 130), "pivot": (130, 65)},
    "scarf": {"size": (260, 200), "pivot": (130, 30)},
}
EYE_DX = 47  # px from the eyes' centre to each eye (character.py draws them at 58 and 152 of 210)


def darker(hex_colour, f=0.72):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


# ---- hats (pivot at the bottom middle of the brim, which sits on the crown of the head) ----

def brim_curve(y, half, drop=14):
    """The hat's lower edge follows the top of the round head."""
    return f"M{150 - half},{y} Q150,{y - drop} {150 + half},{y}"


def party_hat():
    return [polygon([(150, 24), (88, 206), (212, 206)], P["pink"], width=W),
            path("M110,146 L190,146", None, P["white"], 12), path("M98,182 L202,182", None, P["yellow"], 12),
            circle(128, 110, 8, P["yellow"], stroke=None, width=0), circle(166, 84, 7, P["teal"], stroke=None, width=0),
            circle(150, 22, 20, P["yellow"], width=W), ellipse(150, 208, 70, 14, P["pink_dark"], width=W),
            shine(130, 110, 8, 28, 20, 0.35)]


def crown():
    pts = [(70, 208), (62, 92), (106, 140), (150, 66), (194, 140), (238, 92), (230, 208)]
    return [polygon(pts, P["gold"], width=W), rect(66, 176, 168, 34, P["gold_dark"], rx=10, width=W),
            circle(150, 192, 11, P["red"], width=5), circle(108, 192, 8, P["blue"], width=5),
            circle(192, 192, 8, P["green"], width=5), circle(62, 92, 10, P["pink"], width=5),
            circle(150, 64, 12, P["pink"], width=5), circle(238, 92, 10, P["pink"], width=5),
            shine(100, 150, 8, 20, 10, 0.4)]


def top_hat():
    return [ellipse(150, 204, 112, 20, P["navy"], width=W), rect(92, 44, 116, 162, P["navy"], rx=12, width=W),
            rect(92, 150, 116, 30, P["red"], width=W), circle(186, 165, 10, P["yellow"], width=5),
            shine(112, 90, 8, 30, 0, 0.3)]


def cap():
    return [path("M70,204 C70,110 230,110 230,204 Z", P["red"], width=W),
            path("M196,196 C250,186 282,196 286,210 C250,216 214,214 190,210 Z", P["red_dark"], width=W),
            path("M150,124 L150,200", None, P["red_dark"], 6), circle(150, 122, 10, P["white"], width=5),
            path("M120,160 q30,-26 60,0", None, P["white"], 10), shine(104, 160, 10, 20, 30, 0.35)]


def beanie():
    return [path("M66,200 C66,84 234,84 234,200 Z", P["teal"], width=W),
            path("M110,110 L110,196 M150,98 L150,196 M190,110 L190,196", None, P["teal_dark"], 6),
            rect(60, 176, 180, 36, P["white"], rx=16, width=W), circle(150, 78, 30, P["white"], width=W),
            circle(140, 70, 8, P["sky_light"], stroke=None, width=0)]


def cowboy_hat():
    return [path("M22,188 C60,222 240,222 278,188 C268,214 32,214 22,188 Z", P["wood_dark"], width=W),
            path("M20,186 C60,208 240,208 280,186 C250,170 50,170 20,186 Z", P["wood"], width=W),
            path("M86,186 C82,112 110,78 130,92 C140,100 160,100 170,92 C190,78 218,112 214,186 Z",
                 P["wood"], width=W),
            path("M88,164 C130,176 170,176 212,164 L214,186 C170,196 130,196 86,186 Z", P["brown"], width=W),
            rounded_star(150, 178, 12, 5, P["yellow"], width=4), shine(112, 124, 7, 20, 10, 0.35)]


def wizard_hat():
    return [path("M70,198 C110,150 130,60 186,20 C176,70 196,130 230,198 Z", P["purple"], width=W),
            ellipse(150, 204, 112, 18, P["purple_dark"], width=W),
            rounded_star(150, 140, 22, 9, P["yellow"], width=5), rounded_star(176, 84, 13, 5, P["yellow"], width=4),
            circle(120, 176, 6, P["white"], stroke=None, width=0), circle(200, 170, 5, P["white"], stroke=None, width=0),
            circle(188, 20, 12, P["yellow"], width=5)]


def chef_hat():
    return [circle(104, 96, 46, P["white"], width=W), circle(196, 96, 46, P["white"], width=W),
            circle(150, 70, 54, P["white"], width=W), rect(98, 100, 104, 108, P["white"], rx=8, width=W),
            line(124, 150, 124, 200, P["grey"], 6), line(150, 150, 150, 200, P["grey"], 6),
            line(176, 150, 176, 200, P["grey"], 6)]


def sun_hat():
    petals = [group([ellipse(0, -18, 10, 16, P["pink"], width=5)], f"translate(196,150) rotate({a})")
              for a in range(0, 360, 60)]
    return [path("M14,196 C40,158 260,158 286,196 C260,218 40,218 14,196 Z", P["yellow"], width=W),
            path("M84,182 C80,110 220,110 216,182 Z", P["yellow"], width=W),
            path("M84,172 C130,184 170,184 216,172 L216,186 C170,196 130,196 84,186 Z", P["green"], width=W)
            ] + petals + [circle(196, 150, 10, P["orange"], width=5), shine(116, 142, 8, 18, 10, 0.4)]


def pirate_hat():
    return [path("M30,200 C40,120 100,86 150,86 C200,86 260,120 270,200 C220,178 80,178 30,200 Z",
                 P["night"], width=W),
            path("M40,190 C90,172 210,172 260,190", None, P["gold"], 8),
            circle(150, 136, 22, P["white"], width=5), circle(142, 132, 5, OUTLINE, stroke=None, width=0),
            circle(158, 132, 5, OUTLINE, stroke=None, width=0),
            line(126, 166, 174, 150, P["white"], 8), line(126, 150, 174, 166, P["white"], 8)]


def propeller_cap():
    quarters = [("M70,200 C70,120 110,98 150,96 L150,200 Z", P["yellow"]),
                ("M150,96 C190,98 230,120 230,200 L150,200 Z", P["blue"])]
    return [path(d, fill, width=W) for d, fill in quarters] + [
        line(150, 96, 150, 60, OUTLINE, 8),
        ellipse(108, 56, 44, 12, P["red"], width=6), ellipse(192, 56, 44, 12, P["green"], width=6),
        circle(150, 58, 10, P["white"], width=5), path("M64,200 L236,200", None, P["red"], 12)]


def big_bow():
    return [path("M150,170 C110,110 56,120 60,168 C64,214 112,214 150,176 Z", P["pink"], width=W),
            path("M150,170 C190,110 244,120 240,168 C236,214 188,214 150,176 Z", P["pink"], width=W),
            circle(150, 172, 22, P["pink_dark"], width=W),
            circle(96, 160, 7, P["white"], stroke=None, width=0), circle(204, 160, 7, P["white"], stroke=None, width=0),
            circle(118, 186, 5, P["white"], stroke=None, width=0), circle(182, 186, 5, P["white"], stroke=None, width=0)]


HATS = [party_hat, crown, top_hat, cap, beanie, cowboy_hat, wizard_hat, chef_hat, sun_hat, pirate_hat,
        propeller_cap, big_bow]


# ---- glasses (pivot between the eyes) ----

def lens_pair(shape, frame, tint, opacity=0.35, r=40):
    cx, cy = 130, 65
    parts = [path(f"M{cx - EYE_DX + r - 6},{cy - 6} Q{cx},{cy - 22} {cx + EYE_DX - r + 6},{cy - 6}", None, frame, 10)]
    for x in (cx - EYE_DX, cx + EYE_DX):
        parts += shape(x, cy, r, frame, tint, opacity)
    parts.append(line(cx - EYE_DX - r, cy - 8, 4, cy - 20, frame, 9))
    parts.append(line(cx + EYE_DX + r, cy - 8, 256, cy - 20, frame, 9))
    return parts


def round_lens(x, y, r, frame, tint, opacity):
    return [circle(x, y, r, tint, stroke=None, width=0, opacity=opacity), circle(x, y, r, None, stroke=OUTLINE, width=16),
            circle(x, y, r, None, stroke=frame, width=9), shine(x - r * 0.4, y - r * 0.4, 7, 4, -35, 0.8)]


def square_lens(x, y, r, frame, tint, opacity):
    return [rect(x - r, y - r * 0.85, 2 * r, 1.7 * r, tint, rx=12, stroke=None, width=0, opacity=opacity),
            rect(x - r, y - r * 0.85, 2 * r, 1.7 * r, None, rx=12, stroke=OUTLINE, width=16),
            rect(x - r, y - r * 0.85, 2 * r, 1.7 * r, None, rx=12, stroke=frame, width=9),
            shine(x - r * 0.45, y - r * 0.4, 8, 4, -30, 0.8)]


def heart_lens(x, y, r, frame, tint, opacity):
    d = heart_path(x, y + 4, r * 2.3)
    return [path(d, tint, stroke=None, width=0, opacity=opacity), path(d, None, OUTLINE, 16), path(d, None, frame, 9)]


def star_lens(x, y, r, frame, tint, opacity):
    pts = star_points(x, y + 4, r * 1.25, r * 0.62)
    return [polygon(pts, tint, stroke=None, width=0, opacity=opacity), polygon(pts, None, stroke=OUTLINE, width=14),
            polygon(pts, None, stroke=frame, width=8)]


def cat_lens(x, y, r, frame, tint, opacity):
    s = -1 if x < 130 else 1  # the pointed corner is on the outer side
    d = (f"M{x - s * r},{y - r * 0.35} Q{x},{y - r * 0.8} {x + s * (r + 14)},{y - r * 0.95} "
         f"Q{x + s * r},{y + r * 0.9} {x},{y + r * 0.8} Q{x - s * r * 1.1},{y + r * 0.7} {x - s * r},{y - r * 0.35} Z")
    return [path(d, tint, stroke=None, width=0, opacity=opacity), path(d, None, OUTLINE, 16), path(d, None, frame, 9),
            circle(x + s * (r + 4), y - r * 0.75, 5, P["white"], stroke=None, width=0)]


def three_d(x, y, r, frame, tint, opacity):
    tint = P["red"] if x < 130 else P["blue"]
    return square_lens(x, y, r, frame, tint, 0.55)


def goggles(x, y, r, frame, tint, opacity):
    return [circle(x, y, r + 4, tint, stroke=None, width=0, opacity=opacity),
            circle(x, y, r + 4, None, stroke=OUTLINE, width=22), circle(x, y, r + 4, None, stroke=frame, width=14),
            shine(x - 14, y - 14, 9, 5, -35, 0.9)]


def sunglasses(x, y, r, frame, tint, opacity):
    return [rect(x - r - 2, y - r * 0.7, 2 * r + 4, 1.5 * r, OUTLINE, rx=24, stroke=None, width=0),
            rect(x - r - 2, y - r * 0.7, 2 * r + 4, 1.5 * r, None, rx=24, stroke=frame, width=7),
            shine(x - r * 0.4, y - r * 0.3, 12, 5, -20, 0.7)]


GLASSES = [
    lambda: lens_pair(round_lens, P["red"], P["sky_light"]),
    lambda: lens_pair(square_lens, P["blue"], P["sky_light"]),
    lambda: lens_pair(heart_lens, P["pink_dark"], P["pink"], 0.45),
    lambda: lens_pair(star_lens, P["gold"], P["yellow"], 0.45),
    lambda: lens_pair(sunglasses, P["purple"], OUTLINE),
    lambda: lens_pair(cat_lens, P["teal"], P["sky_light"], 0.35, 34),
    lambda: lens_pair(three_d, P["white"], P["white"]),
    lambda: lens_pair(goggles, P["orange"], P["ice"], 0.5, 36),
]


# ---- hair (pivot on the crown; drawn onto the top of the head) ----

def tuft(colour):
    return [path("M150,176 C130,120 150,70 186,56 C166,92 176,126 196,150 C206,116 232,110 246,120 "
                 "C220,130 214,160 210,180 Z", colour, width=W),
            path("M150,176 C140,140 110,120 90,126 C116,140 120,160 124,182 Z", colour, width=W),
            shine(170, 110, 6, 20, 20, 0.35)]


def spikes(colour):
    pts = [(60, 196), (70, 120), (98, 160), (112, 70), (138, 150), (160, 40), (176, 148), (204, 70),
           (214, 160), (244, 112), (246, 196)]
    return [polygon(pts, colour, width=W), shine(160, 110, 6, 22, 0, 0.3)]


def pigtails(colour):
    return [path("M40,196 C34,140 90,100 150,100 C210,100 266,140 260,196 C220,150 80,150 40,196 Z", colour, width=W),
            circle(34, 150, 36, colour, width=W), circle(266, 150, 36, colour, width=W),
            circle(62, 132, 12, P["pink"], width=5), circle(238, 132, 12, P["pink"], width=5)]


def bangs(colour):
    return [path("M24,196 C20,110 90,64 170,64 C250,64 320,110 316,196 C300,170 286,150 262,150 "
                 "C256,170 236,182 214,176 C214,160 200,150 186,150 C176,170 150,182 124,176 C126,160 112,150 96,152 "
                 "C80,160 70,176 24,196 Z", colour, width=W),
            shine(120, 96, 12, 26, -40, 0.3)]


def curls(colour):
    spots = [(90, 150), (126, 116), (170, 104), (214, 116), (250, 150), (70, 186), (270, 186), (150, 140), (196, 146)]
    return [circle(x, y, 40, colour, width=W) for x, y in spots] + [
        path(f"M{x - 12},{y} q12,-16 24,0", None, darker(colour), 5) for x, y in spots[:5]]


def ponytail(colour):
    return [path("M250,140 C320,120 330,190 300,196 C300,170 280,156 250,160 Z", colour, width=W),
            path("M40,196 C34,130 100,92 170,92 C240,92 300,130 300,196 C250,150 100,150 40,196 Z", colour, width=W),
            circle(254, 148, 14, P["yellow"], width=5)]


def mohawk(colour):
    pts = [(110, 196), (100, 120), (128, 140), (130, 60), (156, 120), (170, 30), (186, 120), (212, 60),
           (212, 140), (240, 120), (230, 196)]
    return [polygon(pts, colour, width=W)]


HAIR = [lambda: tuft("#ffb02e"), lambda: spikes("#ff5d5d"), lambda: pigtails("#8a5a3c"),
        lambda: bangs("#ffd23f"), lambda: curls("#ff8fc7"), lambda: ponytail("#2b2340"),
        lambda: mohawk("#5fd35f")]


# ---- scarves (pivot on the neck; the band wraps the top of the body, the tail hangs at one side) ----

def wrap_scarf(colour, pattern):
    dark = darker(colour)
    band = "M30,30 C60,12 200,12 230,30 C236,46 232,62 224,70 C170,84 90,84 36,70 C28,62 24,46 30,30 Z"
    tail = "M162,60 L206,64 L216,176 L170,186 Z"
    parts = [path(tail, colour, width=W), path(band, colour, width=W)]
    if pattern == "stripes":
        parts += [line(168, 100, 210, 96, P["white"], 12), line(170, 140, 214, 136, P["white"], 12)]
        parts += [line(x, 24, x - 6, 76, P["white"], 12) for x in (70, 110, 150, 190)]
    else:
        parts += [circle(x, y, 7, P["white"], stroke=None, width=0)
                  for x, y in ((60, 44), (96, 56), (134, 44), (172, 56), (206, 44), (188, 110), (194, 150))]
    parts += [line(x, 180, x + 2, 196, dark, 7) for x in (176, 190, 204)]
    parts.append(shine(70, 36, 18, 6, -6, 0.35))
    return parts


def bow_tie(colour):
    return [path("M130,50 L64,20 C50,40 50,80 64,96 Z", colour, width=W),
            path("M130,50 L196,20 C210,40 210,80 196,96 Z", colour, width=W),
            rect(112, 34, 36, 36, darker(colour), rx=10, width=W),
            circle(84, 46, 6, P["white"], stroke=None, width=0), circle(176, 46, 6, P["white"], stroke=None, width=0),
            circle(84, 72, 6, P["white"], stroke=None, width=0), circle(176, 72, 6, P["white"], stroke=None, width=0)]


def bandana(colour):
    return [path("M24,24 C80,44 180,44 236,24 L130,150 Z", colour, width=W),
            path("M40,40 L130,140 L220,40", None, darker(colour), 6),
            circle(130, 70, 8, P["white"], stroke=None, width=0), circle(100, 56, 6, P["white"], stroke=None, width=0),
            circle(160, 56, 6, P["white"], stroke=None, width=0), circle(130, 104, 6, P["white"], stroke=None, width=0)]


def medal(colour):
    return [path("M40,20 C60,60 100,84 120,120 L140,120 C160,84 200,60 220,20", None, OUTLINE, 22),
            path("M40,20 C60,60 100,84 120,120 L140,120 C160,84 200,60 220,20", None, colour, 12),
            circle(130, 146, 32, P["gold"], width=W), rounded_star(130, 146, 18, 8, P["yellow"], width=4)]


SCARVES = [
    lambda: wrap_scarf(P["red"], "stripes"), lambda: wrap_scarf(P["blue"], "dots"),
    lambda: wrap_scarf(P["green"], "stripes"), lambda: wrap_scarf(P["purple"], "dots"),
    lambda: wrap_scarf(P["orange"], "stripes"), lambda: wrap_scarf(P["pink"], "dots"),
    lambda: bow_tie(P["red"]), lambda: bow_tie(P["teal"]),
    lambda: bandana(P["blue"]), lambda: bandana(P["red"]),
    lambda: medal(P["red"]), lambda: medal(P["blue"]),
]

CATEGORIES = {"hat": HATS, "glasses": GLASSES, "hair": HAIR, "scarf": SCARVES}


def sprite_name(category, index):
    return f"{category}{index:02d}.svg"


def make(assets):
    folder = os.path.join(assets, "sprites", "wardrobe")
    for category, drawings in CATEGORIES.items():
        w, h = ANCHORS[category]["size"]
        for i, draw in enumerate(drawings):
            write(folder, sprite_name(category, i), w, h, draw())
