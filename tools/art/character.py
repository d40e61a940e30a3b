# SPDX-License-Identifier: MIT
"""Bibo, the character: one SVG per animated part plus rig.json, the object tree that puts them together.

Rig positions are in world units (108 px = 1 unit), y up, relative to the parent object's origin;
pivots are px from the sprite's top-left. "Left" means the screen-left side (x < 0).
"""
import json
import os

from svgkit import OUTLINE, P, circle, ellipse, group, line, path, rect, shine, write

PX_PER_UNIT = 108.0
FUR = "#47b5ff"
FUR_DARK = "#2a86d8"
BELLY = "#fff1cf"
BLUSH = "#ff7aa2"
INNER_EAR = "#ffb3c7"
MOUTH = "#7a1f3d"
TONGUE = "#ff6f91"
W = 9  # the character's outline is a touch heavier than the props

# Sprite sizes (px) and where each part hangs from its parent (px, y up).
LEG = {"size": (90, 130), "pivot": (45, 20), "hip": (55, 110)}
BODY = {"size": (280, 250), "pivot": (140, 244), "root": (0, 64)}
HEAD = {"size": (340, 290), "pivot": (170, 276), "neck": (0, 228)}
EAR = {"size": (150, 150), "pivot": (75, 122), "at": (104, 214)}
EYES = {"size": (210, 110), "at": (0, 128)}
MOUTH_PART = {"size": (120, 90), "at": (0, 58)}
ARM = {"size": (130, 176), "pivot": (88, 24), "shoulder": (108, 150)}


def units(px):
    return round(px / PX_PER_UNIT, 4)


def leg(folder):
    w, h = LEG["size"]
    parts = [
        rect(25, 0, 40, 104, FUR, rx=18, width=W),
        ellipse(45, 106, 40, 19, FUR_DARK, width=W),
        shine(30, 100, 10, 5, -10, 0.45),
    ]
    for side in ("left", "right"):
        write(folder, f"leg_{side}.svg", w, h, parts)


def body(folder):
    w, h = BODY["size"]
    outline = ("M140,10 C214,10 268,92 268,158 C268,214 214,242 140,242 "
               "C66,242 12,214 12,158 C12,92 66,10 140,10 Z")
    parts = [
        path(outline, FUR, width=W),
        ellipse(140, 162, 82, 66, BELLY, width=W * 0.7),
        shine(70, 90, 16, 30, 30, 0.35),
        # a little belly button keeps the tummy from looking flat
        path("M132,170 q8,8 16,0", None, width=5),
    ]
    write(folder, "body.svg", w, h, parts)


def head(folder):
    w, h = HEAD["size"]
    cx, cy = 170, 146
    parts = [
        ellipse(cx, cy, 160, 130, FUR, width=W),
        # light muzzle patch behind the mouth
        ellipse(cx, cy + 72, 70, 42, BELLY, stroke=None, width=0),
        ellipse(cx - 104, cy + 52, 30, 18, BLUSH, stroke=None, width=0, opacity=0.75),
        ellipse(cx + 104, cy + 52, 30, 18, BLUSH, stroke=None, width=0, opacity=0.75),
        shine(cx - 92, cy - 72, 34, 16, -28, 0.45),
        # tiny nose above the mouth
        ellipse(cx, cy + 48, 13, 9, OUTLINE, stroke=None, width=0),
        shine(cx - 4, cy + 45, 4, 2.5, 0, 0.7),
    ]
    write(folder, "head.svg", w, h, parts)


def ear(folder):
    w, h = EAR["size"]
    for side, tilt in (("left", -18), ("right", 18)):
        parts = [group([
            ellipse(75, 72, 52, 54, FUR, width=W),
            ellipse(75, 76, 29, 31, INNER_EAR, width=W * 0.6),
        ], f"rotate({tilt},75,122)")]
        write(folder, f"ear_{side}.svg", w, h, parts)


def eyes(folder):
    w, h = EYES["size"]
    open_parts = []
    closed_parts = []
    for x, outward in ((58, -1), (152, 1)):
        open_parts += [
            ellipse(x, 55, 32, 40, P["white"], width=W * 0.8),
            circle(x + 3, 60, 21, OUTLINE, stroke=None, width=0),
            circle(x - 4, 50, 8, P["white"], stroke=None, width=0),
            circle(x + 9, 69, 3.5, P["white"], stroke=None, width=0),
        ]
        closed_parts.append(path(f"M{x - 28},52 Q{x},80 {x + 28},52", None, width=W))
        closed_parts.append(line(x + outward * 27, 52, x + outward * 34, 46, width=5))
    write(folder, "eyes_open.svg", w, h, open_parts)
    write(folder, "eyes_closed.svg", w, h, closed_parts)


def mouths(folder):
    w, h = MOUTH_PART["size"]
    write(folder, "mouth_closed.svg", w, h, [path("M32,38 Q60,62 88,38", None, width=W)])
    write(folder, "mouth_open.svg", w, h, [
        ellipse(60, 45, 25, 30, MOUTH, width=W),
        path("M42,62 Q60,46 78,62 Q60,76 42,62 Z", TONGUE, stroke=None, width=0),
    ])
    write(folder, "mouth_smile.svg", w, h, [
        path("M18,26 Q60,34 102,26 Q98,82 60,82 Q22,82 18,26 Z", MOUTH, width=W),
        path("M38,68 Q60,52 82,68 Q60,84 38,68 Z", TONGUE, stroke=None, width=0),
        path("M18,26 Q60,34 102,26", None, width=W),
    ])


def arm_shape(mirror, open_hand):
    """An arm hanging from the shoulder pivot, slightly outward, with a mitten or an open hand."""
    hand_x, hand_y = 48, 108
    parts = [
        path(f"M88,26 Q72,66 {hand_x},{hand_y}", None, OUTLINE, 52),
        path(f"M88,26 Q72,66 {hand_x},{hand_y}", None, FUR, 52 - 2 * W),
    ]
    if open_hand:
        # fingers fan out beyond the palm, pointing away from the shoulder
        for angle in (-75, -5, 22, 49):
            parts.append(group([ellipse(0, 30, 12, 19, FUR, width=W * 0.75)],
                               f"translate({hand_x},{hand_y}) rotate({angle})"))
        parts.append(circle(hand_x, hand_y, 26, FUR, width=W))
        parts.append(circle(hand_x - 2, hand_y + 4, 12, INNER_EAR, stroke=None, width=0))
    else:
        parts.append(circle(hand_x, hand_y, 30, FUR, width=W))
        parts.append(path(f"M{hand_x + 10},{hand_y - 14} q12,10 4,26", None, width=5))
    parts.append(shine(72, 46, 6, 12, 25, 0.4))
    if mirror:
        return [group(parts, f"translate({ARM['size'][0]},0) scale(-1,1)")]
    return parts


def arms(folder):
    w, h = ARM["size"]
    write(folder, "arm_left.svg", w, h, arm_shape(False, False))
    write(folder, "arm_right.svg", w, h, arm_shape(True, False))
    # Same canvas and shoulder pivot as arm_right.svg so the Bye clip can swap sprites mid-pose.
    write(folder, "hand_wave.svg", w, h, arm_shape(True, True))


def node(name, sprite=None, at=(0, 0), pivot=None, order=0, children=()):
    entry = {"name": name}
    if sprite:
        entry["sprite"] = sprite
    entry["position"] = [units(at[0]), units(at[1])]
    if pivot:
        entry["pivot"] = list(pivot)
    entry["order"] = order
    if children:
        entry["children"] = list(children)
    return entry


def mirrored_pivot(info):
    return (info["size"][0] - info["pivot"][0], info["pivot"][1])


def rig():
    hx, hy = EAR["at"]
    sx, sy = ARM["shoulder"]
    lx, ly = LEG["hip"]
    head_height = HEAD["pivot"][1] - 12
    head_node = node("Head", "head.svg", HEAD["neck"], HEAD["pivot"], 50, [
        node("EarLeft", "ear_left.svg", (-hx, hy), EAR["pivot"], 20),
        node("EarRight", "ear_right.svg", (hx, hy), EAR["pivot"], 20),
        node("Eyes", "eyes_open.svg", EYES["at"], None, 60),
        node("Mouth", "mouth_closed.svg", MOUTH_PART["at"], None, 60),
        node("GlassesAnchor", None, EYES["at"], None, 80),
        node("HairAnchor", None, (0, head_height - 8), None, 70),
        node("HatAnchor", None, (0, head_height), None, 90),
    ])
    body_node = node("Body", "body.svg", BODY["root"], BODY["pivot"], 30, [
        node("ScarfAnchor", None, (0, HEAD["neck"][1] - 6), None, 45),
        head_node,
        node("ArmLeft", "arm_left.svg", (-sx, sy), ARM["pivot"], 100),
        node("ArmRight", "arm_right.svg", (sx, sy), mirrored_pivot(ARM), 100),
    ])
    return node("Bibo", None, (0, 0), None, 0, [
        node("LegLeft", "leg_left.svg", (-lx, ly), LEG["pivot"], 10),
        node("LegRight", "leg_right.svg", (lx, ly), LEG["pivot"], 10),
        body_node,
    ])


# The friends of the character shop: the same rig and anchors, other fur. Look 0 is Bibo, drawn into
# sprites/character/; the others go to sprites/characters/<name>/ with the same file names, so the
# animation clips find their pictures beside whichever look the stage wears.
LOOKS = [
    {"name": "Bibo", "fur": "#47b5ff", "dark": "#2a86d8", "inner": "#ffb3c7"},
    {"name": "Rosy", "fur": "#ff8fc7", "dark": "#e0559a", "inner": "#ffe0ee"},
    {"name": "Mint", "fur": "#5fd38f", "dark": "#2f9e60", "inner": "#ffd6a5"},
    {"name": "Sunny", "fur": "#ffb347", "dark": "#e07a00", "inner": "#fff1cf"},
    {"name": "Grape", "fur": "#a66cff", "dark": "#7040c8", "inner": "#ffb3e6"},
    {"name": "Choco", "fur": "#b07a52", "dark": "#7d5233", "inner": "#ffc9a8"},
]


def look_folder(assets, index):
    if index == 0:
        return os.path.join(assets, "sprites", "character")
    return os.path.join(assets, "sprites", "characters", LOOKS[index]["name"].lower())


def svg_body(path_):
    text = open(path_, encoding="utf-8").read()
    start = text.index(">", text.index("<svg")) + 1
    return text[start:text.rindex("</svg>")].replace("<defs></defs>", "")


def portrait(folder, out_path):
    """The look's head with ears, eyes and a smile: its picture in the shop and the profile."""
    hx, hy = EAR["at"]
    px, py = HEAD["pivot"]
    ear_w, ear_h = EAR["size"]
    top, side_room = 70, 40
    parts = []
    for side, x in (("left", -hx), ("right", hx)):
        parts.append(group([svg_body(os.path.join(folder, f"ear_{side}.svg"))],
                           f"translate({side_room + px + x - EAR['pivot'][0]},{top + py - hy - EAR['pivot'][1]})"))
    parts.append(group([svg_body(os.path.join(folder, "head.svg"))], f"translate({side_room},{top})"))
    ex, ey = EYES["at"]
    parts.append(group([svg_body(os.path.join(folder, "eyes_open.svg"))],
                       f"translate({side_room + px - EYES['size'][0] / 2},{top + py - ey - EYES['size'][1] / 2})"))
    mx, my = MOUTH_PART["at"]
    parts.append(group([svg_body(os.path.join(folder, "mouth_smile.svg"))],
                       f"translate({side_room + px - MOUTH_PART['size'][0] / 2},{top + py - my - MOUTH_PART['size'][1] / 2})"))
    write(os.path.dirname(out_path), os.path.basename(out_path), HEAD["size"][0] + 2 * side_room, HEAD["size"][1] + top, parts)


def make(assets):
    global FUR, FUR_DARK, INNER_EAR
    for index, look in enumerate(LOOKS):
        FUR, FUR_DARK, INNER_EAR = look["fur"], look["dark"], look["inner"]
        folder = look_folder(assets, index)
        for draw in (leg, body, head, ear, eyes, mouths, arms):
            draw(folder)
        portrait(folder, os.path.join(assets, "sprites", "characters", f"portrait{index}.svg"))
    folder = look_folder(assets, 0)
    with open(os.path.join(folder, "rig.json"), "w", encoding="utf-8") as out:
        json.dump(rig(), out, indent=2)
        out.write("\n")
