# SPDX-License-Identifier: MIT
"""House adverts: the banner strip, the full-screen card, the close button and the character's
four-frame dance clip of the rewarded adverts."""
import math
import os

from svgkit import OUTLINE, P, circle, ellipse, group, line, linear_gradient, path, rect, rotate, rounded_star, write
from ui import mini_bibo, panel_shape


def banner(folder):
    w, h = 640, 100
    defs = [linear_gradient("bannerFill", [(0, "#ffffff"), (1, P["sky_light"])])]
    write(folder, "banner.svg", w, h, [
        rect(4, 4, w - 8, h - 8, "url(#bannerFill)", rx=26, width=6),
        rect(16, 14, 92, h - 28, P["yellow"], rx=16, stroke=P["orange"], width=4),
    ], defs)


def card(folder):
    parts, defs = panel_shape(1100, 760, gid="cardFill")
    write(folder, "card.svg", 1100, 760, parts, defs)


def close_button(folder):
    s = 120
    c = s / 2
    write(folder, "close.svg", s, s, [
        circle(c, c + 4, 50, OUTLINE, stroke=None, width=0, opacity=0.25),
        circle(c, c, 50, P["white"], width=8),
        line(c - 20, c - 20, c + 20, c + 20, OUTLINE, 14),
        line(c + 20, c - 20, c - 20, c + 20, OUTLINE, 14),
    ])


def watch_video(folder):
    s = 120
    c = s / 2
    write(folder, "watch_video.svg", s, s, [
        circle(c, c + 4, 52, OUTLINE, stroke=None, width=0, opacity=0.25),
        circle(c, c, 52, P["gold"], width=8),
        path(f"M{c - 14},{c - 24} L{c + 26},{c} L{c - 14},{c + 24} Z", P["white"], width=7),
    ])


def dance_frame(folder, i):
    """Bibo with its arms up and down in turn, a little turned, under a sparkle."""
    w, h = 360, 360
    swing = math.sin(i / 4 * 2 * math.pi)
    fur = "#47b5ff"
    body = [ellipse(180, 270, 80, 70, fur, width=8), ellipse(180, 285, 46, 38, P["cream"], stroke=None, width=0)]
    arms = []
    for side in (-1, 1):
        angle = side * (40 + 50 * swing * side)
        arms.append(group([path("M0,0 Q0,-50 0,-90", None, OUTLINE, 34), path("M0,0 Q0,-50 0,-90", None, fur, 20),
                           circle(0, -96, 18, fur, width=7)],
                          f"translate({180 + side * 70},250) rotate({angle:.1f})"))
    legs = [ellipse(180 + side * 40, 335, 30, 18, fur, width=7) for side in (-1, 1)]
    face = group([mini_bibo(180, 150, 1.1)], rotate(8 * swing, 180, 150))
    stars = [rounded_star(60 + 240 * (i % 2), 60 + 20 * (i // 2), 22, 9, P["yellow"], 5, 5)]
    write(folder, f"bibo_dance{i}.svg", w, h, legs + arms + body + [face] + stars)


def make(assets):
    folder = os.path.join(assets, "sprites", "ads")
    banner(folder)
    card(folder)
    close_button(folder)
    watch_video(folder)
    for i in range(4):
        dance_frame(folder, i)
