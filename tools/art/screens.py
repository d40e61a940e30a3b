# SPDX-License-Identifier: MIT
"""Art for the menus (their own calm background, the stacked frame of tiles that open another menu),
the leave dialog's yes and no pictures and the stage's sound lights."""
import json
import math
import os

from ui import mini_bibo, panel_shape, round_button

from svgkit import (OUTLINE, P, circle, ellipse, group, line, linear_gradient, microphone, path, polygon,
                    radial_gradient, rect, rounded_star, shine, write)


def menu_background(folder):
    # Soft and quiet: a pale gradient with faint round dots, nothing that pokes out between the tiles.
    defs = [linear_gradient("menuSky", [(0, "#e6f7ff"), (1, "#d9f2e6")])]
    parts = [rect(-10, -10, 1940, 1100, "url(#menuSky)", stroke=None, width=0)]
    for row in range(7):
        for col in range(13):
            x = 75 + col * 150 + (75 if row % 2 else 0)
            y = 80 + row * 155
            parts.append(circle(x, y, 20, P["white"], stroke=None, width=0, opacity=0.45))
    write(folder, "menu_background.svg", 1920, 1080, parts, defs)


def menu_tile_stack(folder):
    # Two cards fanned out behind a tile (which covers 40..300 of this picture at 340 px): this tile
    # opens a whole set of things, not one toy.
    w = h = 340
    parts = []
    for (dx, dy, angle), fill in (((30, -26, 9), P["orange"]), ((16, -14, 4), P["yellow"])):
        parts.append(group([rect(40 + dx, 40 + dy, 260, 260, fill, rx=44, width=8)], f"rotate({angle} 170 170)"))
    write(folder, "menu_tile_stack.svg", w, h, parts)


def leave_pictures(folder):
    size = 240
    c = size / 2
    # Yes: a door standing open onto the outside, on green.
    yes = [circle(c, c, 104, P["green"], width=10),
           rect(c - 46, c - 62, 92, 130, P["sky_light"], rx=8, width=8),
           polygon([(c - 46, c - 62), (c + 6, c - 48), (c + 6, c + 82), (c - 46, c + 68)], P["wood"], width=8),
           circle(c - 4, c + 10, 6, OUTLINE, stroke=None, width=0),
           shine(c - 58, c - 62, 22, 10, -35, 0.5)]
    write(folder, "leave_yes.svg", size, size, yes)
    # No: stay and play, a big heart on orange.
    no = [circle(c, c, 104, P["orange"], width=10),
          path(f"M{c},{c + 58} C{c - 92},{c - 2} {c - 56},{c - 78} {c},{c - 34} "
               f"C{c + 56},{c - 78} {c + 92},{c - 2} {c},{c + 58} Z", P["red"], width=9),
          shine(c - 58, c - 62, 22, 10, -35, 0.5)]
    write(folder, "leave_no.svg", size, size, no)
    # The question: the stage's door with an arrow leading out, in a bubble.
    w, h = 560, 300
    q = [rect(10, 10, w - 20, h - 20, P["cream"], rx=60, width=10),
         rect(70, 60, 130, 190, P["sky_light"], rx=10, width=8),
         polygon([(70, 60), (150, 80), (150, 270), (70, 250)], P["wood"], width=8),
         path("M260,155 L430,155", None, OUTLINE, 34), path("M260,155 L430,155", None, P["blue"], 20),
         polygon([(420, 105), (500, 155), (420, 205)], P["blue"], width=8)]
    write(folder, "leave_question.svg", w, h, q)


def song_card_play(folder):
    # Over a whole song card (220 x 260): clear, with the play mark on its lower edge, so the card
    # itself reads as the button.
    w, h = 220, 260
    c, y = w / 2, 222
    write(folder, "song_card_play.svg", w, h, [
        circle(c, y, 34, P["green"], width=7),
        polygon([(c - 11, y - 17), (c + 18, y), (c - 11, y + 17)], P["white"], width=5)])


def sound_light(folder):
    # A round footlight: it grows evenly in both directions without going out of shape. Small, as the
    # stage draws it up to 1.5 times its size.
    size = 40
    c = size / 2
    defs = [radial_gradient("light", [(0, "#ffffff"), (0.35, "#ffe66d"), (1, "#ff7a3d")], 0.38, 0.32, 0.7)]
    write(folder, "sound_light.svg", size, size,
          [circle(c, c, 17, "url(#light)", width=3), shine(c - 6, c - 7, 5, 3, -35, 0.7)], defs)


def no_mic_panel(folder):
    # The start panel where no microphone is found: the microphone greyed and crossed out.
    parts, defs = panel_shape(800, 520, gid="noMicFill")
    parts.append(circle(360, 250, 150, "#eef0f6", stroke=P["grey"], width=8))
    parts.append(microphone(360, 236, 230, P["grey"], 11))
    parts += [line(250, 140, 470, 360, OUTLINE, 40), line(250, 140, 470, 360, P["red"], 24)]
    x, y = 530, 340
    parts.append(circle(x, y, 70, P["red"], width=11))
    for dx in (-1, 1):
        parts += [line(x - 28, y - 28 * dx, x + 28, y + 28 * dx, OUTLINE, 34),
                  line(x - 28, y - 28 * dx, x + 28, y + 28 * dx, P["white"], 18)]
    write(folder, "permission_panel_no_mic.svg", 800, 520, parts, defs)


def peeking_bibo(folder):
    # Bibo's face and paws peeking over a bush at the start screen's edge.
    w, h = 360, 300
    bush = path("M10,300 C0,230 50,200 90,214 C110,170 170,168 190,200 C220,160 290,170 300,212 "
                "C340,204 362,240 350,300 Z", P["green"], width=8)
    paws = [ellipse(112, 208, 34, 24, "#47b5ff", width=7), ellipse(248, 208, 34, 24, "#47b5ff", width=7)]
    write(folder, "peeking_bibo.svg", w, h, [mini_bibo(180, 130, 1.05)] + paws + [bush])


def peek_clip(assets):
    # A gentle bob and head tilt, looping: the screen is alive while it waits for a touch.
    folder = os.path.join(assets, "anim")
    clip = {"name": "Peek", "length": 3.0, "loop": True, "tracks": [
        {"path": "", "property": "position.y", "keys": [[0, 0.0], [0.8, 26.0], [1.6, 26.0], [2.4, 0.0], [3.0, 0.0]]},
        {"path": "", "property": "rotation", "keys": [[0, 0.0], [0.9, 6.0], [1.5, -6.0], [2.2, 0.0], [3.0, 0.0]]}]}
    with open(os.path.join(folder, "Peek.json"), "w") as out:
        json.dump(clip, out)
        out.write("\n")
    with open(os.path.join(folder, "peek.controller.json"), "w") as out:
        json.dump({"entry": "Peek", "states": {"Peek": {"clip": "Peek"}}}, out)
        out.write("\n")


def stop_song_button(folder):
    # A note with a big square: the song stops.
    size = 180
    c = size / 2
    icon = rect(c - 34, c - 34, 68, 68, P["white"], rx=12, width=7)
    parts, defs = round_button(size, P["pink"], P["pink_dark"], icon, gid="stopFace")
    write(folder, "stop_song_button.svg", size, size, parts, defs)


def make(assets):
    ui = os.path.join(assets, "sprites", "ui")
    menu_background(ui)
    menu_tile_stack(ui)
    leave_pictures(ui)
    song_card_play(ui)
    no_mic_panel(ui)
    stop_song_button(ui)
    peeking_bibo(ui)
    peek_clip(assets)
    sound_light(os.path.join(assets, "sprites", "stage"))
