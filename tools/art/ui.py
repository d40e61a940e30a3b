# SPDX-License-Identifier: MIT
"""Buttons, panels, hints, the logo and the start screen background."""
import math
import os

import lettering
from stage import BALLOON_COLOURS, balloon_shape, cloud, flower
from svgkit import (OUTLINE, P, circle, ellipse, group, heart, line, linear_gradient, microphone, note, path,
                    polygon, radial_gradient, rect, rounded_star, shine, translate, write)

SKIN = "#ffd2ad"
SLEEVE = "#ff8a3d"


def round_button(size, fill, dark, icon, pressed=False, gid="face"):
    """A chunky round button: a darker base under the face so it looks pressable; pressed sinks it."""
    c = size / 2
    r = size * 0.44
    drop = 0 if pressed else size * 0.035
    face_y = c - drop + (size * 0.01 if pressed else 0)
    defs = [radial_gradient(gid, [(0, "#ffffff"), (0.25, fill), (1, dark)], 0.4, 0.3, 0.75)]
    parts = [circle(c, c + size * 0.025, r, dark, width=size * 0.035)]
    parts.append(circle(c, face_y, r, f"url(#{gid})", width=size * 0.035))
    parts.append(shine(c - r * 0.42, face_y - r * 0.5, r * 0.28, r * 0.13, -35, 0.55))
    parts.append(group([icon], translate(0, face_y - c)))
    return parts, defs


def arrow_left(c, s):
    return polygon([(c - 0.34 * s, c), (c - 0.02 * s, c - 0.28 * s), (c - 0.02 * s, c - 0.12 * s),
                    (c + 0.3 * s, c - 0.12 * s), (c + 0.3 * s, c + 0.12 * s), (c - 0.02 * s, c + 0.12 * s),
                    (c - 0.02 * s, c + 0.28 * s)], P["white"], width=s * 0.05)


def play_triangle(c, s, fill=P["white"]):
    return polygon([(c - 0.22 * s, c - 0.3 * s), (c + 0.32 * s, c), (c - 0.22 * s, c + 0.3 * s)], fill,
                   width=s * 0.05)


def shopping_bag(c, s):
    w = s * 0.6
    return "".join([
        path(f"M{c - w * 0.22},{c - w * 0.2} C{c - w * 0.22},{c - w * 0.62} {c + w * 0.22},{c - w * 0.62} "
             f"{c + w * 0.22},{c - w * 0.2}", None, OUTLINE, s * 0.05),
        rect(c - w / 2, c - w * 0.24, w, w * 0.8, P["white"], rx=w * 0.1, width=s * 0.045),
        rounded_star(c, c + w * 0.16, w * 0.22, w * 0.1, P["yellow"], width=s * 0.03),
    ])


def menu_grid(c, s):
    d = s * 0.13
    colours = (P["white"], P["yellow"], P["yellow"], P["white"])
    return "".join(rect(c + dx * d * 1.15 - d, c + dy * d * 1.15 - d, d * 1.9, d * 1.9, colour, rx=d * 0.5,
                        width=s * 0.035)
                   for (dx, dy), colour in zip(((-1, -1), (1, -1), (-1, 1), (1, 1)), colours))


def buttons(folder):
    size = 240
    c = size / 2
    mic = microphone(c, c - 8, size * 0.6, P["white"], width=size * 0.035)
    parts, defs = round_button(size, P["red"], P["red_dark"], mic)
    write(folder, "record_button.svg", size, size, parts, defs)
    waves = "".join(path(f"M{c + s * 40},{c - s * 30} q{s * 18},{s * 30} 0,{s * 60}", None, P["white"], 9)
                    + path(f"M{c - s * 40},{c - s * 30} q{-s * 18},{s * 30} 0,{s * 60}", None, P["white"], 9)
                    for s in (1.0, 1.45))
    parts, defs = round_button(size, "#ff7a3d", P["red_dark"], mic + waves, pressed=True)
    glow = [circle(c, c, size * 0.48, None, P["yellow"], 6, opacity=0.9)]
    write(folder, "record_button_pressed.svg", size, size, parts + glow, defs)

    size = 180
    c = size / 2
    icons = {
        "songs_button.svg": (P["purple"], P["purple_dark"], note(c - 12, c + 26, size * 0.5, P["white"], 7)),
        "shop_button.svg": (P["green"], P["green_dark"], shopping_bag(c, size)),
        "menu_button.svg": (P["orange"], P["orange_dark"], menu_grid(c, size)),
        "back_button.svg": (P["blue"], P["blue_dark"], arrow_left(c, size)),
    }
    for name, (fill, dark, icon) in icons.items():
        parts, defs = round_button(size, fill, dark, icon)
        write(folder, name, size, size, parts, defs)

    size = 110
    c = size / 2
    parts, defs = round_button(size, P["green"], P["green_dark"], play_triangle(c + 3, size))
    write(folder, "play_button.svg", size, size, parts, defs)

    size = 340
    c = size / 2
    parts, defs = round_button(size, P["orange"], P["orange_dark"], play_triangle(c + 10, size * 1.05))
    halo = [circle(c, c, size * 0.485, None, P["white"], 8, opacity=0.8)]
    write(folder, "start_button.svg", size, size, halo + parts, defs)


def panel_shape(w, h, fill=P["cream"], border=P["orange"], gid="panelFill"):
    defs = [linear_gradient(gid, [(0, "#fffdf4"), (1, fill)])]
    parts = [
        rect(14, 22, w - 28, h - 30, OUTLINE, rx=56, stroke=None, width=0, opacity=0.25),
        rect(8, 8, w - 16, h - 24, f"url(#{gid})", rx=56, width=10),
        rect(30, 30, w - 60, h - 68, None, rx=40, stroke=border, width=8, opacity=0.6),
    ]
    return parts, defs


def panels(folder):
    parts, defs = panel_shape(900, 600)
    write(folder, "panel.svg", 900, 600, parts, defs)

    w, h = 220, 260
    defs = [linear_gradient("entry", [(0, "#ffffff"), (1, "#e4f4ff")])]
    write(folder, "list_entry.svg", w, h, [
        rect(8, 14, w - 16, h - 20, OUTLINE, rx=34, stroke=None, width=0, opacity=0.22),
        rect(6, 6, w - 12, h - 18, "url(#entry)", rx=34, width=8),
        rect(22, 22, w - 44, h - 92, P["sky_light"], rx=22, stroke=P["blue"], width=5),
    ], defs)

    # sits over a list entry (same centre) and rings it
    w, h = 260, 300
    ring = [
        rect(10, 10, w - 20, h - 20, None, rx=44, stroke=OUTLINE, width=22),
        rect(10, 10, w - 20, h - 20, None, rx=44, stroke=P["yellow"], width=12),
        rect(10, 10, w - 20, h - 20, None, rx=44, stroke=P["white"], width=3, opacity=0.8),
    ]
    badge = [circle(w - 38, 38, 32, P["pink"], width=7), note(w - 46, 52, 40, P["white"], 5)]
    sparkles = [rounded_star(x, y, 16, 6, P["yellow"], 4, 5) for x, y in ((30, h - 30), (40, 36))]
    write(folder, "playing_mark.svg", w, h, ring + sparkles + badge)


def hints(folder):
    size = 220
    c = size / 2
    base = [circle(c, c, 96, P["white"], width=9)]
    slash = [line(c - 62, c - 62, c + 62, c + 62, OUTLINE, 26), line(c - 62, c - 62, c + 62, c + 62, P["red"], 14)]
    write(folder, "hint_no_mic.svg", size, size,
          base + [microphone(c, c - 2, 110, P["grey"], 8)] + slash +
          [circle(c, c, 96, None, P["red"], 10)])
    waves = []
    for i, radius in enumerate((52, 74)):
        for side in (-1, 1):
            a0, a1 = math.radians(-35), math.radians(35)
            x0, y0 = c + side * radius * math.cos(a0), c - 6 + radius * math.sin(a0)
            x1, y1 = c + side * radius * math.cos(a1), c - 6 + radius * math.sin(a1)
            sweep = 1 if side > 0 else 0
            d = f"M{x0:.1f},{y0:.1f} A{radius},{radius} 0 0 {sweep} {x1:.1f},{y1:.1f}"
            waves.append(path(d, None, OUTLINE, 14))
            waves.append(path(d, None, P["green"] if i == 0 else P["teal"], 7))
    write(folder, "hint_mic.svg", size, size, base + [microphone(c, c - 2, 110, P["red"], 8)] + waves)


def pointing_hand(cx, tip_y, s=1.0, sleeve=SLEEVE):
    """A hand pointing down with the index fingertip at (cx, tip_y); about 130 x 196 px at s=1."""
    def x(v):
        return cx + v * s

    def y(v):
        return tip_y + v * s

    w = 7 * s
    knuckles = "".join(rect(x(left), y(-96), 24 * s, 36 * s, SKIN, rx=12 * s, width=w) for left in (-56, -34))
    return "".join([
        rect(x(-50), y(-196), 84 * s, 40 * s, sleeve, rx=14 * s, width=w),
        knuckles,
        rect(x(-60), y(-166), 96 * s, 88 * s, SKIN, rx=36 * s, width=w),
        rect(x(-15), y(-118), 30 * s, 118 * s, SKIN, rx=15 * s, width=w),
        ellipse(x(0), y(-14), 8 * s, 6 * s, "#fff1e6", stroke=None, width=0),
        group([ellipse(0, 0, 13 * s, 28 * s, SKIN, width=w)], f"translate({x(38):.1f},{y(-116):.1f}) rotate(-22)"),
        path(f"M{x(-40)},{y(-86)} Q{x(-30)},{y(-80)} {x(-22)},{y(-86)}", None, width=4 * s, opacity=0.6),
        shine(x(-34), y(-140), 12 * s, 6 * s, -20, 0.5),
    ])


def hand(folder):
    write(folder, "hand.svg", 140, 200, [pointing_hand(70, 196)])


def mini_bibo(cx, cy, s):
    """A small Bibo face for pictures (the same colours as the rigged character)."""
    fur, inner = "#47b5ff", "#ffb3c7"
    return "".join([
        circle(cx - 62 * s, cy - 60 * s, 30 * s, fur, width=8 * s),
        circle(cx + 62 * s, cy - 60 * s, 30 * s, fur, width=8 * s),
        circle(cx - 62 * s, cy - 60 * s, 16 * s, inner, width=5 * s),
        circle(cx + 62 * s, cy - 60 * s, 16 * s, inner, width=5 * s),
        ellipse(cx, cy, 96 * s, 80 * s, fur, width=8 * s),
        ellipse(cx, cy + 40 * s, 42 * s, 26 * s, P["cream"], stroke=None, width=0),
        ellipse(cx - 30 * s, cy - 8 * s, 17 * s, 21 * s, P["white"], width=6 * s),
        ellipse(cx + 30 * s, cy - 8 * s, 17 * s, 21 * s, P["white"], width=6 * s),
        circle(cx - 28 * s, cy - 5 * s, 11 * s, OUTLINE, stroke=None, width=0),
        circle(cx + 32 * s, cy - 5 * s, 11 * s, OUTLINE, stroke=None, width=0),
        circle(cx - 32 * s, cy - 10 * s, 4 * s, P["white"], stroke=None, width=0),
        circle(cx + 28 * s, cy - 10 * s, 4 * s, P["white"], stroke=None, width=0),
        ellipse(cx - 64 * s, cy + 26 * s, 16 * s, 10 * s, "#ff7aa2", stroke=None, width=0, opacity=0.8),
        ellipse(cx + 64 * s, cy + 26 * s, 16 * s, 10 * s, "#ff7aa2", stroke=None, width=0, opacity=0.8),
        path(f"M{cx - 22 * s},{cy + 34 * s} Q{cx},{cy + 64 * s} {cx + 22 * s},{cy + 34 * s} Z", "#7a1f3d",
             width=6 * s),
        shine(cx - 52 * s, cy - 44 * s, 20 * s, 9 * s, -30, 0.45),
    ])


def sound_waves(cx, cy, s, colour=P["blue"]):
    parts = []
    for i, height in enumerate((30, 60, 90, 60, 30)):
        x = cx + (i - 2) * 34 * s
        parts.append(line(x, cy - height * s / 2, x, cy + height * s / 2, OUTLINE, 22 * s))
        parts.append(line(x, cy - height * s / 2, x, cy + height * s / 2, colour, 12 * s))
    return "".join(parts)


def speech_bubble(cx, cy, w, h, tail_x, tail_y):
    return "".join([
        path(f"M{cx - w * 0.2},{cy + h * 0.4} L{tail_x},{tail_y} L{cx + w * 0.02},{cy + h * 0.44} Z",
             P["white"], width=8),
        ellipse(cx, cy, w / 2, h / 2, P["white"], width=8),
        path(f"M{cx - w * 0.2},{cy + h * 0.4} L{cx + w * 0.02},{cy + h * 0.44}", None, P["white"], 10),
    ])


def help_panel(folder):
    parts, defs = panel_shape(900, 600, gid="helpFill")
    button, button_defs = round_button(240, P["red"], P["red_dark"], microphone(120, 112, 130, P["white"], 8.4),
                                       pressed=True, gid="helpButton")
    parts.append(group(button, "translate(70,230) scale(0.95)"))
    defs += button_defs
    parts.append(group([pointing_hand(0, 0, 0.9, P["purple"])], "translate(250,282) rotate(-28)"))
    parts.append(path("M350,330 C400,300 430,300 470,320", None, OUTLINE, 22))
    parts.append(path("M350,330 C400,300 430,300 470,320", None, P["yellow"], 11))
    parts.append(polygon([(474, 296), (500, 334), (456, 342)], P["yellow"], width=8))
    parts.append(mini_bibo(640, 380, 1.15))
    parts.append(speech_bubble(650, 150, 300, 160, 600, 270))
    parts.append(sound_waves(650, 150, 1.0, P["pink"]))
    write(folder, "help_panel.svg", 900, 600, parts, defs)


def check_mark(cx, cy, s):
    d = f"M{cx - 32 * s},{cy} L{cx - 8 * s},{cy + 26 * s} L{cx + 36 * s},{cy - 24 * s}"
    return "".join([circle(cx, cy, 58 * s, P["green"], width=9 * s), path(d, None, OUTLINE, 30 * s),
                     path(d, None, P["white"], 16 * s)])


def sliders(folder):
    """A slider's parts: an opaque track (nothing behind it shows through), the fill from the left edge up
    to the value, and a knob that shows where the value is and where to take hold."""
    w, h = 400, 48
    write(folder, "slider_track.svg", w, h, [rect(4, 4, w - 8, h - 8, "#d9d4e8", rx=(h - 8) / 2, width=6)])
    write(folder, "slider_fill.svg", w, h, [rect(4, 4, w - 8, h - 8, P["yellow"], rx=(h - 8) / 2, width=6),
                                            rect(18, 10, w - 36, 8, P["white"], rx=4, stroke=None, width=0,
                                                 opacity=0.45)])
    k = 96
    write(folder, "slider_knob.svg", k, k, [circle(k / 2, k / 2 + 3, k / 2 - 6, OUTLINE, stroke=None, width=0,
                                                   opacity=0.25),
                                            circle(k / 2, k / 2, k / 2 - 8, P["white"], width=7),
                                            circle(k / 2, k / 2, k / 2 - 26, P["orange"], width=5)])


def permission_panel(folder):
    parts, defs = panel_shape(800, 520, gid="permFill")
    parts.append(circle(360, 250, 150, "#ffe7ef", stroke=P["pink"], width=8))
    parts.append(microphone(360, 236, 230, P["red"], 11))
    parts.append(check_mark(530, 340, 1.2))
    for x, y, r in ((170, 120, 22), (610, 120, 16), (190, 400, 14)):
        parts.append(rounded_star(x, y, r, r * 0.45, P["yellow"], width=5))
    write(folder, "permission_panel.svg", 800, 520, parts, defs)


def logo(folder):
    height = 200
    glyphs = ["B", "I", "B", "O"]
    width = lettering.word_width(glyphs, height, gap=0.1)
    w, h = int(width + 160), 300
    text, _ = lettering.word(glyphs, (w - width) / 2, 50, height,
                             [P["red"], P["yellow"], P["green"], P["blue"]], weight=0.22, gap=0.1)
    stars = [rounded_star(x, y, r, r * 0.45, P["yellow"], width=6) for x, y, r in ((36, 60, 28), (w - 40, 250, 24))]
    stars.append(heart(w - 50, 52, 52, P["pink"], width=6))
    write(folder, "logo.svg", w, h, [text] + stars)


def start_background(folder):
    defs = [radial_gradient("startSky", [(0, "#fff7c9"), (0.55, "#9fe0ff"), (1, "#5bbcf5")], 0.5, 0.42, 0.75),
            linear_gradient("startHill", [(0, "#8fe07f"), (1, "#4fbf5a")])]
    parts = [rect(-10, -10, 1940, 1100, "url(#startSky)", stroke=None, width=0)]
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        far = 1400
        rays.append(polygon([(960, 460), (960 + far * math.cos(a0), 460 + far * math.sin(a0)),
                             (960 + far * math.cos(a1), 460 + far * math.sin(a1))],
                            P["white"], stroke=None, width=0, opacity=0.16))
    parts += rays
    parts.append(path("M-20,860 C300,740 620,760 900,840 C1200,920 1500,740 1940,800 L1940,1100 L-20,1100 Z",
                      "url(#startHill)", width=10))
    parts.append(path("M-20,960 C400,880 800,940 1100,980 C1400,1020 1700,920 1940,940 L1940,1100 L-20,1100 Z",
                      P["green"], width=10))
    for (x, y, s, colour) in ((170, 250, 1.1, "red"), (330, 520, 0.8, "yellow"), (1640, 220, 1.0, "purple"),
                              (1780, 560, 0.8, "green"), (1500, 640, 0.65, "blue")):
        fill, dark = BALLOON_COLOURS[colour]
        parts.append(group(balloon_shape(fill, dark), f"translate({x - 75 * s},{y - 110 * s}) scale({s})"))
    for x, y, scale in ((860, 120, 0.8), (560, 610, 0.55), (1420, 430, 0.6)):
        parts.append(cloud(x, y, scale))
    for x, y, r in ((560, 140, 26), (1320, 120, 22), (1180, 760, 18), (700, 780, 20), (90, 700, 16)):
        parts.append(rounded_star(x, y, r, r * 0.45, P["yellow"], width=6))
    for x, y in ((420, 900), (1350, 880), (1700, 960), (240, 1000)):
        parts.append(flower_cluster(x, y))
    write(folder, "start_background.svg", 1920, 1080, parts, defs)


def flower_cluster(x, y):
    return flower(x, y, P["pink"]) + flower(x + 40, y + 16, P["white"]) + flower(x - 36, y + 20, P["yellow"])


def make(assets):
    folder = os.path.join(assets, "sprites", "ui")
    buttons(folder)
    panels(folder)
    hints(folder)
    hand(folder)
    help_panel(folder)
    permission_panel(folder)
    sliders(folder)
    logo(folder)
    start_background(folder)
