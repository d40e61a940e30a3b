# SPDX-License-Identifier: MIT
"""House adverts: the banner strip, the full-screen card, the close button and the rewarded adverts'
video: Bibo dancing on a little stage to "Bibo's Bounce" (song 11), in eight poses a bar, on the beat."""
import json
import math
import os

import anims
from svgkit import (OUTLINE, P, circle, ellipse, group, line, linear_gradient, note, path, rect, rotate,
                    rounded_star, write)
from ui import mini_bibo, panel_shape

VIDEO_SONG = "audio/songs/song11.ogg"  # Bibo's Bounce, tools/songs/songbook.py
VIDEO_BPM = 124  # its tempo: the dance keeps to its beat
DANCE_POSES = 8  # a bar of four beats, a pose every half beat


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


def countdown_badge(folder):
    """The disc the video's seconds left are written on, the close button's twin on the other side."""
    s = 120
    c = s / 2
    write(folder, "countdown.svg", s, s, [circle(c, c + 4, 50, OUTLINE, stroke=None, width=0, opacity=0.25),
                                          circle(c, c, 50, P["yellow"], width=8)])


def watch_video(folder):
    s = 120
    c = s / 2
    write(folder, "watch_video.svg", s, s, [
        circle(c, c + 4, 52, OUTLINE, stroke=None, width=0, opacity=0.25),
        circle(c, c, 52, P["gold"], width=8),
        path(f"M{c - 14},{c - 24} L{c + 26},{c} L{c - 14},{c + 24} Z", P["white"], width=7),
    ])


def dance_frame(folder, i):
    """Pose i of the bar: the arms swing up and down in turn, the body sways, one foot lifts on the off
    beats, and the head tilts with the sway."""
    w, h = 440, 360  # wide enough for an arm held straight out
    phase = i / DANCE_POSES * 2 * math.pi
    swing, sway = math.sin(phase), math.sin(2 * phase)
    fur = "#47b5ff"
    lift = [14 if i % 2 and side == (1 if i % 4 == 1 else -1) else 0 for side in (-1, 1)]
    legs = [ellipse(180 + side * 42 + 4 * sway, 335 - up, 30, 18, fur, width=7) for side, up in zip((-1, 1), lift)]
    body = [group([ellipse(180, 270, 80, 70, fur, width=8),
                   ellipse(180, 285, 46, 38, P["cream"], stroke=None, width=0)], rotate(6 * sway, 180, 330))]
    arms = []
    for side in (-1, 1):
        angle = side * (35 + 70 * (0.5 + 0.5 * swing * side))
        arms.append(group([path("M0,0 Q0,-50 0,-90", None, OUTLINE, 34), path("M0,0 Q0,-50 0,-90", None, fur, 20),
                           circle(0, -96, 18, fur, width=7)],
                          f"translate({180 + side * 70 + 4 * sway},250) rotate({angle:.1f})"))
    face = group([mini_bibo(180 + 8 * sway, 150, 1.1)], rotate(10 * sway, 180, 150))
    write(folder, f"bibo_dance{i}.svg", w, h, [group(legs + arms + body + [face], "translate(40,0)")])


def video_stage(folder):
    """The video's backdrop inside the card: a spotlit little stage between two curtains."""
    w, h = 960, 540
    defs = [linear_gradient("videoSky", [(0, "#ffd6ea"), (1, "#fff3c4")]),
            linear_gradient("videoBoards", [(0, "#f6b978"), (1, "#e09050")])]
    parts = [rect(4, 4, w - 8, h - 8, "url(#videoSky)", rx=36, width=8),
             path(f"M{w / 2 - 120},12 L{w / 2 + 120},12 L{w / 2 + 260},{h - 120} L{w / 2 - 260},{h - 120} Z",
                  P["white"], stroke=None, width=0, opacity=0.35),
             rect(10, h - 130, w - 20, 120, "url(#videoBoards)", rx=0, stroke=None, width=0),
             ellipse(w / 2, h - 110, 230, 34, OUTLINE, stroke=None, width=0, opacity=0.18),
             line(10, h - 130, w - 10, h - 130, OUTLINE, 8)]
    for side in (-1, 1):
        x = 0 if side < 0 else w
        parts.append(path(f"M{x},8 L{x - side * 150},8 C{x - side * 110},{h * 0.45} {x - side * 170},{h * 0.7} "
                          f"{x - side * 120},{h - 8} L{x},{h - 8} Z", P["red"], width=8))
    for k, (x, y) in enumerate(((220, 120), (760, 150), (300, 260), (680, 300))):
        parts.append(rounded_star(x, y, 20 + 4 * (k % 2), 9, P["yellow"], 5, width=5))
    parts.append(rect(4, 4, w - 8, h - 8, None, rx=36, width=10))
    write(folder, "video_stage.svg", w, h, parts, defs)


def video_note(folder):
    write(folder, "video_note.svg", 90, 110, [note(32, 88, 80, P["purple"], width=6)])


def video_dance(assets):
    """The video's clip, one bar long and looping: a new pose every half beat, a hop on every beat, two
    notes rising over Bibo's shoulders in turn. Canvas px."""
    beat = 60 / VIDEO_BPM
    bar = 4 * beat
    poses = [(k * beat / 2, f"bibo_dance{k}.svg") for k in range(DANCE_POSES)]
    hop = []
    for b in range(4):
        hop += [(b * beat, 40.0), (b * beat + beat * 0.35, 70.0), (b * beat + beat * 0.7, 40.0)]
    hop.append((bar, 40.0))
    squash = []
    for b in range(4):
        squash += [(b * beat, 1.0), (b * beat + 0.06, 0.93), (b * beat + 0.18, 1.0)]
    squash.append((bar, 1.0))
    tracks = [anims.track("", "sprite", poses), anims.track("", "position.y", hop),
              anims.track("", "scale.y", squash)]
    half = bar / 2
    tracks += [anims.track("NoteLeft", "position.y", [(0, 60.0), (half, 200.0)]),
               anims.track("NoteLeft", "active", [(0, 1), (half, 0)]),
               anims.track("NoteRight", "position.y", [(0, 60.0), (half, 60.0), (bar, 200.0)]),
               anims.track("NoteRight", "active", [(0, 0), (half, 1)])]
    folder = os.path.join(assets, "anim")
    with open(os.path.join(folder, "VideoDance.json"), "w", encoding="utf-8") as out:
        out.write(anims.clip_text(anims.clip("VideoDance", round(bar, 4), True, tracks)))
    with open(os.path.join(folder, "video_dance.controller.json"), "w") as out:
        json.dump({"entry": "Dance", "states": {"Dance": {"clip": "VideoDance"}}}, out)
        out.write("\n")


def make(assets):
    folder = os.path.join(assets, "sprites", "ads")
    banner(folder)
    card(folder)
    close_button(folder)
    countdown_badge(folder)
    watch_video(folder)
    for i in range(DANCE_POSES):
        dance_frame(folder, i)
    video_stage(folder)
    video_note(folder)
    video_dance(assets)
