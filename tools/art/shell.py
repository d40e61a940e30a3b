# SPDX-License-Identifier: MIT
"""The rating dialog, the share button, the parents' corner (link buttons, switches) and the parental
gate's keypad."""
import os

import math

from svgkit import (OUTLINE, P, circle, group, line, linear_gradient, num, path, polygon, radial_gradient, rect,
                    microphone, rounded_star, write)
from ui import mini_bibo, panel_shape, play_triangle, round_button

STAR = 180  # px per star of the rating strip


def star_strip(fill, outline_only):
    """Five stars side by side, STAR px each: gold ones, or pale outlines to fill."""
    parts = []
    for i in range(5):
        cx = STAR * i + STAR / 2
        if outline_only:
            parts.append(rounded_star(cx, STAR / 2 + 6, 78, 36, "#fff1c4", width=9))
        else:
            parts.append(rounded_star(cx, STAR / 2 + 6, 78, 36, fill, width=9))
            parts.append(circle(cx - 18, STAR / 2 - 22, 9, P["white"], stroke=None, width=0, opacity=0.7))
    return parts


def envelope(c, s):
    w, h = s * 0.56, s * 0.4
    x, y = c - w / 2, c - h / 2
    return "".join([rect(x, y, w, h, P["white"], rx=s * 0.04, width=s * 0.04),
                    path(f"M{x},{y} L{c},{c + h * 0.1} L{x + w},{y}", None, OUTLINE, s * 0.04)])


def cross(c, s):
    d = s * 0.2
    return "".join([line(c - d, c - d, c + d, c + d, OUTLINE, s * 0.16), line(c + d, c - d, c - d, c + d, OUTLINE, s * 0.16),
                    line(c - d, c - d, c + d, c + d, P["white"], s * 0.08), line(c + d, c - d, c - d, c + d, P["white"], s * 0.08)])


def tick(c, s):
    d = f"M{c - s * 0.2},{c + s * 0.01} L{c - s * 0.05},{c + s * 0.16} L{c + s * 0.22},{c - s * 0.15}"
    return "".join([path(d, None, OUTLINE, s * 0.16), path(d, None, P["white"], s * 0.08)])


def camera_icon(c, s):
    w, h = s * 0.56, s * 0.38
    return "".join([rect(c - w * 0.18, c - h / 2 - s * 0.07, w * 0.36, s * 0.1, P["white"], rx=s * 0.03, width=s * 0.035),
                    rect(c - w / 2, c - h / 2, w, h, P["white"], rx=s * 0.06, width=s * 0.04),
                    circle(c, c + s * 0.01, s * 0.12, P["sky"], width=s * 0.04),
                    circle(c - s * 0.03, c - s * 0.02, s * 0.035, P["white"], stroke=None, width=0)])


def people_icon(c, s):
    parts = []
    for dx, colour in ((-0.16, P["yellow"]), (0.16, P["pink"]), (0, P["white"])):
        x = c + dx * s
        parts.append(path(f"M{x - s * 0.15},{c + s * 0.26} Q{x},{c - s * 0.06} {x + s * 0.15},{c + s * 0.26} Z",
                          colour, width=s * 0.035))
        parts.append(circle(x, c - s * 0.1, s * 0.1, colour, width=s * 0.035))
    return "".join(parts)


def screen_icon(c, s):
    w, h = s * 0.6, s * 0.42
    return "".join([rect(c - w / 2, c - h / 2, w, h, P["red"], rx=s * 0.1, width=s * 0.04),
                    play_triangle(c + s * 0.02, s * 0.7)])


def lock_icon(c, s):
    return "".join([path(f"M{c - s * 0.13},{c - s * 0.02} v{-s * 0.1} a{s * 0.13},{s * 0.13} 0 0 1 {s * 0.26},0 v{s * 0.1}",
                         None, OUTLINE, s * 0.06),
                    rect(c - s * 0.2, c - s * 0.04, s * 0.4, s * 0.3, P["yellow"], rx=s * 0.05, width=s * 0.04),
                    circle(c, c + s * 0.1, s * 0.04, OUTLINE, stroke=None, width=0)])


def picture_icon(c, s):
    w, h = s * 0.5, s * 0.38
    x, y = c - w / 2, c - h / 2 - s * 0.04
    return "".join([rect(x, y, w, h, P["sky_light"], rx=s * 0.04, width=s * 0.035),
                    polygon([(x + w * 0.08, y + h * 0.9), (x + w * 0.38, y + h * 0.4), (x + w * 0.62, y + h * 0.9)],
                            P["green"], width=s * 0.025),
                    circle(x + w * 0.75, y + h * 0.3, s * 0.05, P["yellow"], width=s * 0.02),
                    polygon([(c - s * 0.1, c + s * 0.2), (c + s * 0.1, c + s * 0.2), (c, c + s * 0.32)], P["white"],
                            width=s * 0.03)])


def copy_icon(c, s):
    w, h = s * 0.32, s * 0.4
    return "".join([rect(c - w * 0.85, c - h * 0.65, w, h, P["white"], rx=s * 0.04, width=s * 0.035),
                    rect(c - w * 0.15, c - h * 0.35, w, h, P["white"], rx=s * 0.04, width=s * 0.035),
                    line(c - w * 0.02, c - h * 0.1, c + w * 0.7, c - h * 0.1, OUTLINE, s * 0.025),
                    line(c - w * 0.02, c + h * 0.1, c + w * 0.7, c + h * 0.1, OUTLINE, s * 0.025),
                    line(c - w * 0.02, c + h * 0.3, c + w * 0.5, c + h * 0.3, OUTLINE, s * 0.025)])


def bar_icon(c, s, upright=False):
    """A minus, or with `upright` a plus: a white bar (and its cross bar) outlined."""
    d, t = s * 0.22, s * 0.09
    parts = [rect(c - d, c - t / 2, 2 * d, t, P["white"], rx=t / 2, width=s * 0.03)]
    if upright:
        parts.append(rect(c - t / 2, c - d, t, 2 * d, P["white"], rx=t / 2, width=s * 0.03))
        parts.append(rect(c - d + s * 0.02, c - t / 2 + s * 0.015, 2 * d - s * 0.04, t - s * 0.03, P["white"],
                          stroke=None, width=0))
    return "".join(parts)


def gear_icon(c, s):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        x, y = c + math.cos(a) * s * 0.3, c + math.sin(a) * s * 0.3
        teeth.append(circle(x, y, s * 0.085, P["white"], width=s * 0.03))
    return "".join(teeth + [circle(c, c, s * 0.27, P["white"], width=s * 0.035),
                            circle(c, c, s * 0.1, P["teal"], width=s * 0.03)])


def apps_icon(c, s):
    d = s * 0.16
    colours = (P["yellow"], P["pink"], P["sky"], P["green"])
    return "".join(rect(c + dx * d * 1.2 - d, c + dy * d * 1.2 - d, d * 2, d * 2, colour, rx=d * 0.45, width=s * 0.03)
                   for (dx, dy), colour in zip(((-1, -1), (1, -1), (-1, 1), (1, 1)), colours))


def tab(on):
    """A tab of the grown-ups' corner: the chosen one bright, the other pale."""
    w, h = 440, 110
    return [rect(6, 6, w - 12, h - 12, P["teal"] if on else "#d5efe9", rx=40, width=7 if on else 5,
                 stroke=OUTLINE if on else P["teal_dark"])]


def lock_badge(size):
    """The grown-ups' badge: the corner's purple padlock, small, on what only a grown-up should open or
    what an administrator has fixed."""
    c = size / 2
    s = size * 0.95
    # lock_icon draws its body below (c, c); lifted so that shackle and body sit in the middle
    return [circle(c, c, size * 0.44, P["purple"], width=size * 0.07),
            group([lock_icon(c, s)], f"translate(0,{num(-s * 0.07)})")]


def crescent(cx, cy, r, shift_x, shift_y, cut):
    """A crescent moon: the disc of radius `r` less a disc of radius `cut` moved by (shift_x, shift_y)."""
    d = math.hypot(shift_x, shift_y)
    # where the two circles cross, along and across the line between their centres
    a = (d * d + r * r - cut * cut) / (2 * d)
    h = math.sqrt(r * r - a * a)
    ux, uy = shift_x / d, shift_y / d
    px, py = cx + a * ux, cy + a * uy
    p1 = (px - h * uy, py + h * ux)
    p2 = (px + h * uy, py - h * ux)
    d_path = (f"M{num(p1[0])},{num(p1[1])} A{num(r)},{num(r)} 0 1 1 {num(p2[0])},{num(p2[1])} "
              f"A{num(cut)},{num(cut)} 0 0 0 {num(p1[0])},{num(p1[1])} Z")
    return path(d_path, "#fff1b8", width=8)


def rest_background():
    """The resting scene: a calm night, a crescent moon, soft stars, dark hills and a big cloud to
    sleep on, where Bibo stands (his feet at y 860 px)."""
    defs = [linear_gradient("restSky", [(0, "#141447"), (0.6, "#2d3a8c"), (1, "#4a5cb8")]),
            radial_gradient("restGlow", [(0, "#fff7c9"), (1, "#2d3a8c")], 0.5, 0.5, 0.5)]
    parts = [rect(-10, -10, 1940, 1100, "url(#restSky)", stroke=None, width=0),
             circle(1560, 220, 170, "url(#restGlow)", stroke=None, width=0, opacity=0.35),
             crescent(1560, 220, 96, 52, -32, 86)]
    for x, y, r in ((180, 160, 16), (420, 300, 11), (640, 120, 14), (860, 260, 9), (1080, 140, 12),
                    (1280, 330, 10), (1780, 420, 13), (300, 520, 9), (1840, 120, 10), (980, 420, 8)):
        parts.append(rounded_star(x, y, r, r * 0.45, "#fff1b8", width=4))
    parts.append(path("M-20,830 C320,720 640,760 960,820 C1260,880 1560,760 1940,800 L1940,1100 L-20,1100 Z",
                      "#1c2766", width=8))
    parts.append(path("M-20,950 C420,880 820,930 1120,960 C1420,990 1700,920 1940,940 L1940,1100 L-20,1100 Z",
                      "#16204f", width=8))
    puffs = [(-330, 40, 120), (-170, -10, 150), (0, -30, 170), (170, -10, 150), (330, 40, 120), (0, 60, 150)]
    parts += [circle(960 + x, 900 + y, r, OUTLINE, stroke=None, width=0) for x, y, r in puffs]
    parts += [circle(960 + x, 900 + y, r - 8, "#e8ecff", stroke=None, width=0) for x, y, r in puffs]
    return parts, defs


def mic_off(size):
    """The stage's sign that a grown-up turned the microphone off: a crossed-out microphone in a purple
    ring, with the grown-ups' padlock on its corner."""
    c = size / 2
    return [circle(c, c, 96, P["white"], width=9), microphone(c, c - 2, 110, P["grey"], 8),
            line(c - 62, c - 62, c + 62, c + 62, OUTLINE, 26), line(c - 62, c - 62, c + 62, c + 62, P["red"], 14),
            circle(c, c, 96, None, P["purple"], 10),
            group(lock_badge(80), f"translate({size - 86},{size - 86})")]


def switch(on):
    w, h = 220, 110
    parts = [rect(6, 6, w - 12, h - 12, P["green"] if on else P["grey"], rx=(h - 12) / 2, width=8)]
    knob_x = w - h / 2 if on else h / 2
    parts.append(circle(knob_x, h / 2, h / 2 - 16, P["white"], width=7))
    return parts


def key_face(size):
    parts, defs = panel_shape(size, size, fill=P["sky_light"], border=P["blue"], gid="keyFill")
    return parts, defs


def make(assets):
    folder = os.path.join(assets, "sprites", "shell")
    parts, defs = panel_shape(1100, 720, gid="rateFill")
    parts.append(group([mini_bibo(0, 0, 0.9)], "translate(175,560)"))
    parts.append(group([mini_bibo(0, 0, 0.9)], "translate(925,560) scale(-1,1)"))
    write(folder, "rate_panel.svg", 1100, 720, parts, defs)
    write(folder, "stars_empty.svg", STAR * 5, STAR, star_strip(None, True))
    write(folder, "stars_full.svg", STAR * 5, STAR, star_strip(P["gold"], False))

    size = 200
    c = size / 2
    icons = {
        "rate_button.svg": (P["green"], P["green_dark"], rounded_star(c, c + 4, size * 0.3, size * 0.14, P["yellow"],
                                                                      width=size * 0.035)),
        "feedback_button.svg": (P["blue"], P["blue_dark"], envelope(c, size)),
        "close_button.svg": (P["red"], P["red_dark"], cross(c, size)),
        "share_button.svg": (P["teal"], P["teal_dark"], camera_icon(c, size)),
        "group_button.svg": (P["blue"], P["blue_dark"], people_icon(c, size)),
        "channel_button.svg": (P["white"], P["grey"], screen_icon(c, size)),
        "parents_button.svg": (P["purple"], P["purple_dark"], lock_icon(c, size)),
        "save_button.svg": (P["green"], P["green_dark"], picture_icon(c, size)),
        "copy_button.svg": (P["orange"], P["orange_dark"], copy_icon(c, size)),
        # what became of a picture saved, mailed or copied: a tick, or a cross on orange (not the red of close)
        "share_done.svg": (P["green"], P["green_dark"], tick(c, size)),
        "share_failed.svg": (P["orange"], P["orange_dark"], cross(c, size)),
        "minus_button.svg": (P["teal"], P["teal_dark"], bar_icon(c, size)),
        "plus_button.svg": (P["teal"], P["teal_dark"], bar_icon(c, size, upright=True)),
    }
    for name, (fill, dark, icon) in icons.items():
        parts, defs = round_button(size, fill, dark, icon, gid=name.split(".")[0])
        write(folder, name, size, size, parts, defs)

    parts, defs = rest_background()
    write(folder, "rest_background.svg", 1920, 1080, parts, defs)
    write(folder, "mic_off.svg", 220, 220, mic_off(220))
    write(folder, "tab_on.svg", 440, 110, tab(True))
    write(folder, "tab_off.svg", 440, 110, tab(False))
    write(folder, "gear_icon.svg", 100, 100, [gear_icon(50, 100)])
    write(folder, "apps_icon.svg", 100, 100, [apps_icon(50, 100)])
    write(folder, "lock_badge.svg", 80, 80, lock_badge(80))
    write(folder, "switch_on.svg", 220, 110, switch(True))
    write(folder, "switch_off.svg", 220, 110, switch(False))
    parts, defs = key_face(160)
    write(folder, "key.svg", 160, 160, parts, defs)
    parts, defs = panel_shape(1300, 900, fill="#f3ecff", border=P["purple"], gid="gateFill")
    write(folder, "gate_panel.svg", 1300, 900, parts, defs)
    parts, defs = panel_shape(1400, 640, gid="sheetFill")
    write(folder, "sheet_panel.svg", 1400, 640, parts, defs)
    parts, defs = panel_shape(1700, 940, fill="#eafbf3", border=P["teal"], gid="parentsFill")
    write(folder, "parents_panel.svg", 1700, 940, parts, defs)
