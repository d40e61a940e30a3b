# SPDX-License-Identifier: MIT
"""The shops' and the wallet's pictures: coin, item entry, buy/select/none buttons, in-use mark, tabs, panels."""
import os

from svgkit import (OUTLINE, P, circle, ellipse, group, line, linear_gradient, path, polygon, rect, rounded_star,
                    shine, write)
from ui import check_mark, panel_shape, play_triangle, round_button


def coin_parts(cx, cy, r, width=8):
    return [circle(cx, cy + r * 0.08, r, P["gold_dark"], width=width), circle(cx, cy, r, P["gold"], width=width),
            circle(cx, cy, r * 0.7, None, stroke=P["gold_dark"], width=width * 0.7),
            rounded_star(cx, cy, r * 0.42, r * 0.2, P["yellow"], width=width * 0.5),
            shine(cx - r * 0.4, cy - r * 0.45, r * 0.2, r * 0.1, -35, 0.8)]


def coin(folder):
    write(folder, "coin.svg", 120, 120, coin_parts(60, 56, 50))


def entry(folder):
    w, h = 200, 250
    defs = [linear_gradient("shopEntry", [(0, "#ffffff"), (1, "#fff1d6")])]
    write(folder, "shop_entry.svg", w, h, [
        rect(8, 14, w - 16, h - 20, OUTLINE, rx=30, stroke=None, width=0, opacity=0.22),
        rect(6, 6, w - 12, h - 18, "url(#shopEntry)", rx=30, width=7),
        rect(18, 18, w - 36, 132, P["sky_light"], rx=22, stroke=P["blue"], width=4),
    ], defs)


def pill(folder, name, w, h, fill, dark, icon=()):
    write(folder, name, w, h, [
        rect(6, 10, w - 12, h - 14, dark, rx=(h - 14) / 2, width=6),
        rect(6, 4, w - 12, h - 14, fill, rx=(h - 14) / 2, width=6),
        shine(w * 0.22, h * 0.28, w * 0.1, h * 0.08, -10, 0.5)] + list(icon))


def buttons(folder):
    pill(folder, "buy_button.svg", 180, 64, P["green"], P["green_dark"])
    pill(folder, "select_button.svg", 300, 100, P["blue"], P["blue_dark"],
         [group([check_mark(0, 0, 0.55)], "translate(60,46)")])
    none_icon = [circle(60, 46, 28, P["white"], width=7), line(40, 66, 80, 26, P["red"], 9)]
    pill(folder, "none_button.svg", 300, 100, P["red"], P["red_dark"], none_icon)
    pill(folder, "tab.svg", 180, 130, P["orange"], P["orange_dark"])
    write(folder, "in_use_mark.svg", 120, 120, [check_mark(60, 60, 0.9)])
    size = 160
    plus = "".join([rect(size / 2 - 12, size / 2 - 40, 24, 80, P["white"], rx=10, width=6),
                    rect(size / 2 - 40, size / 2 - 12, 80, 24, P["white"], rx=10, width=6)])
    parts, defs = round_button(size, P["green"], P["green_dark"], plus, gid="plusFace")
    write(folder, "add_coins_button.svg", size, size, parts, defs)
    parts, defs = round_button(size, P["red"], P["red_dark"], play_triangle(size / 2, size), gid="videoFace")
    write(folder, "watch_video_button.svg", size, size, parts, defs)
    cross = "".join([line(size / 2 - 28, size / 2 - 28, size / 2 + 28, size / 2 + 28, P["white"], 18),
                     line(size / 2 + 28, size / 2 - 28, size / 2 - 28, size / 2 + 28, P["white"], 18)])
    parts, defs = round_button(size, P["pink"], P["pink_dark"], cross, gid="closeFace")
    write(folder, "close_button.svg", size, size, parts, defs)
    parts, defs = round_button(size, P["grey"], P["navy"], wifi(size / 2, size / 2 + 14, 0.9, P["white"]),
                               gid="offlineFace")
    write(folder, "offline_button.svg", size, size, parts, defs)


def wifi(cx, cy, s, colour):
    arcs = [path(f"M{cx - r * s},{cy - r * s * 0.4} Q{cx},{cy - r * s * 1.25} {cx + r * s},{cy - r * s * 0.4}",
                 None, colour, 11 * s) for r in (24, 46, 68)]
    return "".join(arcs + [circle(cx, cy, 9 * s, colour, stroke=None, width=0)])


def wallet(folder):
    w, h = 420, 120
    write(folder, "coin_bar.svg", w, h, [
        rect(8, 14, w - 16, h - 22, OUTLINE, rx=46, stroke=None, width=0, opacity=0.25),
        rect(6, 6, w - 12, h - 22, P["cream"], rx=46, width=8),
    ] + coin_parts(56, 52, 40, 7))


def panels(folder):
    w, h = 820, 520
    parts, defs = panel_shape(w, h, gid="rewardFill")
    tv = [rect(300, 120, 220, 150, P["navy"], rx=24, width=9), rect(318, 136, 184, 118, P["sky"], rx=14, width=5),
          polygon([(390, 160), (440, 195), (390, 230)], P["white"], width=6),
          line(360, 300, 460, 300, OUTLINE, 10)]
    reward = [group(coin_parts(0, 0, 38, 7), f"translate({x},{y})") for x, y in ((210, 200), (610, 200), (250, 300))]
    write(folder, "reward_panel.svg", w, h, parts + tv + reward, defs)
    parts, defs = panel_shape(w, h, gid="offlineFill")
    cloud = [path("M270,300 C220,300 220,230 276,226 C280,170 360,150 392,196 C420,160 500,170 500,228 "
                  "C560,228 560,300 510,300 Z", P["white"], width=9)]
    no_wifi = [wifi(410, 290, 1.3, P["blue"]), line(330, 150, 490, 310, P["red"], 18)]
    write(folder, "connection_panel.svg", w, h, parts + cloud + no_wifi, defs)


def no_coins(folder):
    """A coin with a sad face: the picture that jumps out when the coins do not suffice."""
    w = 200
    parts = coin_parts(100, 96, 80, 9)[:3] + [
        circle(74, 88, 8, OUTLINE, stroke=None, width=0), circle(126, 88, 8, OUTLINE, stroke=None, width=0),
        path("M72,132 Q100,110 128,132", None, OUTLINE, 8),
        ellipse(142, 108, 7, 12, P["sky"], width=4)]
    write(folder, "no_coins.svg", w, w, parts)


def sparkle(folder):
    """Stars bursting around a bought item: one big four-pointed star and small ones about it."""
    w = 240
    stars = [(120, 120, 58, 1.0, P["yellow"]), (52, 62, 22, 0.9, P["white"]), (190, 50, 26, 1.0, P["yellow"]),
             (200, 176, 20, 0.9, P["white"]), (48, 184, 24, 1.0, P["yellow"]), (120, 24, 14, 0.9, P["white"]),
             (222, 112, 12, 0.9, P["white"]), (18, 118, 13, 0.9, P["white"])]
    parts = [rounded_star(x, y, r, r * 0.36, fill, count=4, width=max(3, r * 0.12)) for x, y, r, _, fill in stars]
    write(folder, "sparkle.svg", w, w, parts)


def face(cx, cy, r, fur):
    """A tiny friend: round head, two ears, eyes and a smile."""
    return "".join([circle(cx - r * 0.7, cy - r * 0.75, r * 0.38, fur, width=5),
                    circle(cx + r * 0.7, cy - r * 0.75, r * 0.38, fur, width=5),
                    circle(cx, cy, r, fur, width=6),
                    circle(cx - r * 0.35, cy - r * 0.1, r * 0.13, OUTLINE, stroke=None, width=0),
                    circle(cx + r * 0.35, cy - r * 0.1, r * 0.13, OUTLINE, stroke=None, width=0),
                    path(f"M{cx - r * 0.35},{cy + r * 0.3} Q{cx},{cy + r * 0.6} {cx + r * 0.35},{cy + r * 0.3}",
                         None, OUTLINE, 5)])


def friend_buttons(folder):
    size = 160
    c = size / 2
    friends = face(c - 26, c + 8, 26, "#ff8fc7") + face(c + 26, c + 8, 26, "#5fd38f") + face(c, c - 6, 30, "#47b5ff")
    parts, defs = round_button(size, P["yellow"], P["yellow_dark"], friends, gid="friendsFace")
    write(folder, "friends_button.svg", size, size, parts, defs)
    me = face(c, c + 6, 38, "#47b5ff") + rounded_star(c + 40, c - 40, 18, 8, P["yellow"], width=4)
    parts, defs = round_button(size, P["purple"], P["purple_dark"], me, gid="profileFace")
    write(folder, "profile_button.svg", size, size, parts, defs)
    w, h = 180, 180
    write(folder, "avatar_entry.svg", w, h, [rect(8, 8, w - 16, h - 16, P["white"], rx=36, width=8)])


def make(assets):
    folder = os.path.join(assets, "sprites", "shop")
    for draw in (coin, entry, buttons, wallet, panels, no_coins, sparkle, friend_buttons):
        draw(folder)
