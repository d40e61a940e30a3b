# SPDX-License-Identifier: MIT
"""Tiles for the maker's other apps (the grown-ups' corner and the first menu's store tile).

They must not look like Bibo's own games, whose tiles are bright gradient cards: another app is drawn as a
small tablet with a dark frame, the app's own picture on its screen, a store bag under it, and the
grown-ups' padlock on its corner, so a child does not take a store page for a game.
"""
import math
import os

from icons import balloon, car, lion, spinner
from shell import crescent, lock_badge
from svgkit import (OUTLINE, P, circle, ellipse, group, line, linear_gradient, note, path, polygon, rect,
                    rounded_star, write)

SIZE = 260
# The tablet's screen, inside its frame.
X0, Y0, X1, Y1 = 46, 24, 214, 196
CX, CY = (X0 + X1) / 2, (Y0 + Y1) / 2


def frame(gid, top, bottom):
    defs = [linear_gradient(gid, [(0, top), (1, bottom)])]
    parts = [rect(30, 12, 200, 236, OUTLINE, rx=30, stroke=None, width=0, opacity=0.25),
             rect(28, 8, 204, 232, "#4b4f63", rx=30, width=8),
             rect(X0, Y0, X1 - X0, Y1 - Y0, f"url(#{gid})", rx=12, width=5)]
    return parts, defs


def store_bag():
    """The store under the screen: a little shopping bag with a down arrow."""
    c, y = CX, 218
    return "".join([
        path(f"M{c - 11},{y - 8} C{c - 11},{y - 24} {c + 11},{y - 24} {c + 11},{y - 8}", None, P["white"], 5),
        rect(c - 22, y - 10, 44, 30, P["white"], rx=6, width=4),
        path(f"M{c},{y - 3} L{c},{y + 12} M{c - 7},{y + 5} L{c},{y + 12} L{c + 7},{y + 5}", None, P["blue"], 5),
    ])


def badge():
    return group(lock_badge(84), "translate(168,-4)")


def roadcross():
    stripes = [rect(CX - 70 + i * 30, 120, 18, 60, P["white"], width=4) for i in range(5)]
    duck = [ellipse(CX + 6, 92, 30, 22, P["yellow"], width=5), circle(CX + 28, 70, 16, P["yellow"], width=5),
            polygon([(CX + 42, 68), (CX + 58, 74), (CX + 42, 80)], P["orange"], width=4),
            circle(CX + 31, 66, 3.5, OUTLINE, stroke=None, width=0)]
    return [rect(X0, 116, X1 - X0, 68, "#6d7390", stroke=None, width=0)] + stripes + duck


def balloonparty():
    hat = polygon([(CX + 20, 170), (CX + 78, 170), (CX + 49, 92)], P["pink"], width=5)
    dots = [circle(CX + 40, 150, 6, P["yellow"], width=3), circle(CX + 56, 128, 5, P["white"], width=3)]
    return [balloon(CX - 40, 78, 0.55, "red"), balloon(CX - 2, 96, 0.5, "blue"), hat] + dots + [
        rounded_star(CX + 49, 90, 12, 5, P["yellow"], width=4)]


def spinnerfun():
    return [spinner(CX, CY, 0.75, P["teal"], P["teal_dark"])]


def abcsong():
    blocks = []
    for i, (colour, dy) in enumerate(((P["red"], 0), (P["yellow"], -16), (P["blue"], 0))):
        x = CX - 60 + i * 40
        blocks.append(rect(x - 18, 130 + dy, 36, 36, colour, rx=6, width=5))
        blocks.append(circle(x, 148 + dy, 6, P["white"], width=3))
    return blocks + [note(CX - 14, 60, 56, P["purple"], width=5)]


def numberzoo():
    dots = [circle(CX - 40 + i * 40, 160, 10, colour, width=4)
            for i, colour in enumerate((P["red"], P["green"], P["blue"]))]
    return [group([lion(0, 0, 0.55)], f"translate({CX},{CY - 16})")] + dots


def animalsounds():
    cow = [ellipse(CX - 16, CY + 6, 44, 40, P["white"], width=5), ellipse(CX - 30, CY - 6, 12, 10, OUTLINE,
                                                                             stroke=None, width=0),
           ellipse(CX - 16, CY + 30, 26, 16, P["pink"], width=4),
           circle(CX - 28, CY - 8, 4, P["white"], stroke=None, width=0), circle(CX - 2, CY - 8, 4, OUTLINE,
                                                                                   stroke=None, width=0),
           ellipse(CX - 58, CY - 28, 14, 8, P["white"], width=4), ellipse(CX + 26, CY - 28, 14, 8, P["white"], width=4)]
    waves = []
    for r in (22, 38):
        d = f"M{CX + 40},{CY - r * 0.7:.1f} A{r},{r} 0 0 1 {CX + 40},{CY + r * 0.7:.1f}"
        waves += [path(d, None, OUTLINE, 10), path(d, None, P["orange"], 5)]
    return cow + waves


def bubblepop():
    return [circle(CX - 30, CY + 20, 34, "#d8f3ff", width=5), circle(CX + 32, CY - 20, 26, "#ffe0f0", width=5),
            circle(CX + 36, CY + 40, 16, "#e4ffd8", width=4), circle(CX - 40, CY - 44, 14, "#fff4c2", width=4),
            ellipse(CX - 42, CY + 8, 9, 5, P["white"], stroke=None, width=0),
            ellipse(CX + 24, CY - 28, 7, 4, P["white"], stroke=None, width=0)]


def colourbook():
    page = [rect(CX - 62, CY - 50, 124, 100, P["white"], rx=6, width=5), line(CX, CY - 50, CX, CY + 50, OUTLINE, 4)]
    blobs = [circle(CX - 34, CY - 16, 12, P["red"], width=3), circle(CX - 22, CY + 20, 12, P["yellow"], width=3),
             circle(CX + 26, CY - 10, 12, P["blue"], width=3)]
    brush = [line(CX + 20, CY + 40, CX + 56, CY + 4, P["brown"], 9),
             polygon([(CX + 50, CY + 2), (CX + 62, CY - 10), (CX + 66, CY + 6)], P["green"], width=3)]
    return page + blobs + brush


def drumkit():
    return [ellipse(CX, CY + 34, 58, 18, P["red_dark"], width=5), rect(CX - 58, CY - 8, 116, 42, P["red"], width=5),
            ellipse(CX, CY - 8, 58, 18, P["white"], width=5),
            line(CX - 60, CY - 56, CX - 14, CY - 14, P["wood"], 8), line(CX + 60, CY - 56, CX + 14, CY - 14, P["wood"], 8),
            circle(CX - 62, CY - 58, 8, P["wood_dark"], width=3), circle(CX + 62, CY - 58, 8, P["wood_dark"], width=3)]


def pianokids():
    keys = [rect(CX - 70 + i * 28, CY - 34, 28, 90, P["white"], width=4) for i in range(5)]
    black = [rect(CX - 70 + i * 28 + 19, CY - 34, 18, 54, OUTLINE, width=3) for i in (0, 1, 3)]
    return keys + black + [note(CX + 40, 36, 36, P["pink"], width=4)]


def puzzlefarm():
    d = (f"M{CX - 50},{CY - 40} L{CX - 12},{CY - 40} C{CX - 20},{CY - 66} {CX + 20},{CY - 66} {CX + 12},{CY - 40} "
         f"L{CX + 50},{CY - 40} L{CX + 50},{CY - 2} C{CX + 76},{CY - 10} {CX + 76},{CY + 30} {CX + 50},{CY + 22} "
         f"L{CX + 50},{CY + 60} L{CX - 50},{CY + 60} Z")
    barn = [polygon([(CX - 30, CY + 40), (CX - 30, CY + 6), (CX - 6, CY - 14), (CX + 18, CY + 6), (CX + 18, CY + 40)],
                    P["red"], width=4),
            rect(CX - 16, CY + 18, 20, 22, P["white"], width=3)]
    return [path(d, P["green"], width=5)] + barn


def dinodance():
    body = (f"M{CX - 60},{CY + 40} C{CX - 50},{CY} {CX - 20},{CY - 4} {CX + 6},{CY - 10} C{CX + 14},{CY - 40} "
            f"{CX + 20},{CY - 60} {CX + 46},{CY - 60} C{CX + 70},{CY - 60} {CX + 72},{CY - 38} {CX + 50},{CY - 34} "
            f"C{CX + 40},{CY - 20} {CX + 40},{CY + 10} {CX + 30},{CY + 40} Z")
    return [path(body, P["green"], width=5), circle(CX + 50, CY - 48, 4, OUTLINE, stroke=None, width=0),
            rect(CX - 30, CY + 34, 14, 24, P["green_dark"], rx=5, width=4),
            rect(CX + 6, CY + 34, 14, 24, P["green_dark"], rx=5, width=4),
            note(CX - 64, 42, 34, P["yellow"], width=4)]


def bedtimestories():
    book = [path(f"M{CX},{CY + 50} L{CX - 64},{CY + 40} L{CX - 64},{CY - 16} L{CX},{CY - 6} Z", P["white"], width=5),
            path(f"M{CX},{CY + 50} L{CX + 64},{CY + 40} L{CX + 64},{CY - 16} L{CX},{CY - 6} Z", "#e8ecff", width=5)]
    return [crescent(CX - 36, CY - 52, 26, 14, -8, 22), rounded_star(CX + 40, CY - 56, 12, 5, "#fff1b8", width=4),
            rounded_star(CX + 10, CY - 70, 8, 3.5, "#fff1b8", width=3)] + book


def carwash():
    bubbles = [circle(CX - 40 + i * 26, CY - 50 + (i % 2) * 14, 12 - (i % 2) * 3, "#d8f3ff", width=4) for i in range(4)]
    return [group([car(0, 0, 0.62)], f"translate({CX},{CY + 26})")] + bubbles


# The package names of config.json's promoPackageN (without "com.bibo."), their screen colours and
# drawings, in the order of the fourteen promotions.
APPS = [
    ("roadcross", "#d9f2ff", "#a9e6b0", roadcross),
    ("balloonparty", "#fff0f6", "#ffd6e8", balloonparty),
    ("spinnerfun", "#eafffb", "#bdf2ea", spinnerfun),
    ("abcsong", "#fffbe6", "#ffe9a8", abcsong),
    ("numberzoo", "#fff4e0", "#ffd9a0", numberzoo),
    ("animalsounds", "#e9fbe6", "#c4efb8", animalsounds),
    ("bubblepop", "#eef6ff", "#c9dcff", bubblepop),
    ("colourbook", "#fdf0ff", "#ebd0ff", colourbook),
    ("drumkit", "#fff2e8", "#ffd0b0", drumkit),
    ("pianokids", "#f0f0ff", "#d0d4ff", pianokids),
    ("puzzlefarm", "#f4ffe4", "#d8f5b0", puzzlefarm),
    ("dinodance", "#eaffef", "#b8f0c8", dinodance),
    ("bedtimestories", "#3a4a9c", "#24205c", bedtimestories),
    ("carwash", "#e6fbff", "#b8ecf8", carwash),
]


def make(assets):
    folder = os.path.join(assets, "sprites", "shell")
    for name, top, bottom, draw in APPS:
        parts, defs = frame("screen_" + name, top, bottom)
        parts += draw()
        parts += [store_bag(), badge()]
        write(folder, f"store_{name}.svg", SIZE, SIZE, parts, defs)
