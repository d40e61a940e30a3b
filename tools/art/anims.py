# SPDX-License-Identifier: MIT
"""Animation clips for Bibo, the balloons and the hint hand, written as JSON under data/assets/anim/.

Rest values come from character.py so a clip always returns the parts to where rig.json puts them.
"""
import json
import math
import os

from character import ARM, BODY, EAR, HEAD, LEG, rig, units
from stage import BALLOON_COLOURS

BEAT = 0.5  # s: the dance runs at 120 beats per minute, 4 beats to the bar
BODY_Y = units(BODY["root"][1])
LEG_Y = units(LEG["hip"][1])


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), round(v, 4) if isinstance(v, float) else v]
                                                       for t, v in keys]}


def clip(name, length, loop, tracks, events=()):
    entry = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        entry["events"] = list(events)
    return entry


def ear_to_hand_angle(head_tilt):
    """Rotation of ArmRight (degrees) that brings its hand next to the right ear with the head tilted."""
    pivot_x = ARM["size"][0] - ARM["pivot"][0]
    hand = (ARM["size"][0] - 48 - pivot_x, -(108 - ARM["pivot"][1]))  # hand centre from the shoulder, y up
    tilt = math.radians(head_tilt)
    ear_x, ear_y = EAR["at"][0] + 36, EAR["at"][1] - 96  # the cheek just below the ear, head-local px
    target = (HEAD["neck"][0] + ear_x * math.cos(tilt) - ear_y * math.sin(tilt),
              HEAD["neck"][1] + ear_x * math.sin(tilt) + ear_y * math.cos(tilt))
    shoulder = ARM["shoulder"]

    def miss(angle):
        a = math.radians(angle)
        x = shoulder[0] + hand[0] * math.cos(a) - hand[1] * math.sin(a)
        y = shoulder[1] + hand[0] * math.sin(a) + hand[1] * math.cos(a)
        return (x - target[0]) ** 2 + (y - target[1]) ** 2

    return min(range(0, 181), key=miss)


def idle():
    return clip("Idle", 4.0, True, [
        track("Body", "scale.y", [(0, 1.0), (1, 1.03), (2, 1.0), (3, 1.03), (4, 1.0)]),
        track("Body/Head", "rotation", [(0, 0.0), (2, 2.0), (4, 0.0)]),
        track("Body/ArmLeft", "rotation", [(0, 0.0), (2, -3.0), (4, 0.0)]),
        track("Body/ArmRight", "rotation", [(0, 0.0), (2, 3.0), (4, 0.0)]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_open.svg"), (2.6, "eyes_closed.svg"),
                                           (2.75, "eyes_open.svg")]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_closed.svg")]),
    ])


def listen():
    tilt = -12.0
    arm = ear_to_hand_angle(tilt)
    return clip("Lithen", 2.4, True, [
        track("Body", "rotation", [(0, -4.0), (1.2, -6.0), (2.4, -4.0)]),
        track("Body/Head", "rotation", [(0, tilt), (1.2, tilt - 3), (2.4, tilt)]),
        # the open hand held by the ear is the "I'm listening" gesture children know
        track("Body/ArmRight", "sprite", [(0, "hand_wave.svg")]),
        track("Body/ArmRight", "rotation", [(0, float(arm)), (1.2, float(arm - 3)), (2.4, float(arm))]),
        track("Body/ArmLeft", "rotation", [(0, -6.0), (1.2, -9.0), (2.4, -6.0)]),
        track("Body/Head/EarRight", "rotation", [(0, -6.0), (0.6, -12.0), (1.2, -6.0), (1.8, -12.0), (2.4, -6.0)]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_open.svg"), (1.6, "eyes_closed.svg"), (1.75, "eyes_open.svg")]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_closed.svg")]),
    ])


def dance():
    beats = 8
    body_y, body_rot, squash_x, squash_y, head = [], [], [], [], []
    arm_left, arm_right, mouth = [], [], []
    for beat in range(beats + 1):
        t = beat * BEAT
        side = 1 if beat % 2 == 0 else -1
        body_y.append((t, BODY_Y - 0.05))
        squash_x.append((t, 1.05))
        squash_y.append((t, 0.95))
        body_rot.append((t, 6.0 * side))
        head.append((t, -8.0 * side))
        if beat < beats:
            body_y.append((t + BEAT / 2, BODY_Y + 0.09))
            squash_x.append((t + BEAT / 2, 0.98))
            squash_y.append((t + BEAT / 2, 1.03))
            first_bar = beat < 4
            # first bar: both arms pump together; second bar: they take turns
            up_left = True if first_bar else side > 0
            up_right = True if first_bar else side < 0
            arm_left += [(t, -15.0), (t + BEAT / 2, -110.0 if up_left else -25.0)]
            arm_right += [(t, 15.0), (t + BEAT / 2, 110.0 if up_right else 25.0)]
            mouth += [(t, "mouth_open.svg"), (t + BEAT / 2, "mouth_smile.svg")]
    arm_left.append((beats * BEAT, -15.0))
    arm_right.append((beats * BEAT, 15.0))
    length = beats * BEAT
    hop = 0.1
    events = [{"time": beat * BEAT, "handler": "RecordVoice.animDance1"} for beat in range(beats)]
    events += [{"time": bar * 4 * BEAT, "handler": "RecordVoice.animDance2"} for bar in range(beats // 4)]
    events.sort(key=lambda e: (e["time"], e["handler"]))
    return clip("Dance", length, True, [
        track("Body", "position.y", body_y),
        track("Body", "rotation", body_rot),
        track("Body", "scale.x", squash_x),
        track("Body", "scale.y", squash_y),
        track("Body/Head", "rotation", head),
        track("Body/ArmLeft", "rotation", arm_left),
        track("Body/ArmRight", "rotation", arm_right),
        track("Body/Head/EarLeft", "rotation", [(i * BEAT, 10.0 if i % 2 else -4.0) for i in range(beats + 1)]),
        track("Body/Head/EarRight", "rotation", [(i * BEAT, -10.0 if i % 2 else 4.0) for i in range(beats + 1)]),
        # second bar: little alternate foot hops
        track("LegLeft", "position.y", [(0, LEG_Y), (4 * BEAT, LEG_Y), (4.5 * BEAT, LEG_Y + hop), (5 * BEAT, LEG_Y),
                                        (6.5 * BEAT, LEG_Y + hop), (7 * BEAT, LEG_Y), (length, LEG_Y)]),
        track("LegRight", "position.y", [(0, LEG_Y), (5 * BEAT, LEG_Y), (5.5 * BEAT, LEG_Y + hop), (6 * BEAT, LEG_Y),
                                         (7.5 * BEAT, LEG_Y + hop), (length, LEG_Y)]),
        track("Body/Head/Mouth", "sprite", mouth),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_open.svg"), (3.5 * BEAT, "eyes_closed.svg"),
                                           (4 * BEAT, "eyes_open.svg"), (7.5 * BEAT, "eyes_closed.svg")]),
    ], events)


def bye():
    # the arm sprite already leans out 25 degrees, so 105..140 keeps the raised hand up and out
    wave = [(0, 0.0), (0.25, 130.0)]
    for i, t in enumerate((0.42, 0.6, 0.78, 0.96, 1.14)):
        wave.append((t, 105.0 if i % 2 == 0 else 140.0))
    wave.append((1.5, 0.0))
    return clip("Bye", 1.5, False, [
        track("Body/ArmRight", "sprite", [(0, "hand_wave.svg"), (1.38, "arm_right.svg")]),
        track("Body/ArmRight", "rotation", wave),
        track("Body/ArmLeft", "rotation", [(0, 0.0), (0.3, -8.0), (1.2, -8.0), (1.5, 0.0)]),
        track("Body", "rotation", [(0, 0.0), (0.3, 3.0), (1.2, 3.0), (1.5, 0.0)]),
        track("Body/Head", "rotation", [(0, 0.0), (0.3, 8.0), (1.2, 8.0), (1.5, 0.0)]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_smile.svg"), (1.3, "mouth_closed.svg")]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_open.svg"), (0.7, "eyes_closed.svg"), (0.85, "eyes_open.svg")]),
    ])


def talk():
    shapes = [(0, "mouth_open.svg"), (0.14, "mouth_closed.svg"), (0.26, "mouth_smile.svg"),
              (0.42, "mouth_closed.svg"), (0.52, "mouth_open.svg"), (0.72, "mouth_closed.svg"),
              (0.84, "mouth_open.svg"), (1.0, "mouth_smile.svg"), (1.1, "mouth_closed.svg")]
    return clip("Talk", 1.2, True, [
        track("Body/Head/Mouth", "sprite", shapes),
        track("Body/Head", "rotation", [(0, 0.0), (0.3, 3.0), (0.6, -2.0), (0.9, 3.0), (1.2, 0.0)]),
        track("Body", "scale.y", [(0, 1.0), (0.3, 1.015), (0.6, 1.0), (0.9, 1.015), (1.2, 1.0)]),
    ])


def admire():
    """While the shop is open ("Speed" -1): Bibo shows off its outfit, turning from side to side with a
    hand on the hip and a big smile, so every accessory tried on gets a good look."""
    return clip("Admire", 3.2, True, [
        track("Body", "rotation", [(0, 0.0), (0.8, 5.0), (1.6, 0.0), (2.4, -5.0), (3.2, 0.0)]),
        track("Body", "scale.x", [(0, 1.0), (0.8, 0.96), (1.6, 1.0), (2.4, 0.96), (3.2, 1.0)]),
        track("Body/Head", "rotation", [(0, 0.0), (0.8, 9.0), (1.6, 0.0), (2.4, -9.0), (3.2, 0.0)]),
        track("Body/ArmLeft", "rotation", [(0, -40.0), (1.6, -46.0), (3.2, -40.0)]),
        track("Body/ArmRight", "rotation", [(0, 40.0), (1.6, 46.0), (3.2, 40.0)]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_smile.svg")]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_open.svg"), (1.5, "eyes_closed.svg"), (1.7, "eyes_open.svg")]),
    ])


def yawn():
    """The day's play is over: Bibo stretches both arms up with a big open-mouthed yawn, eyes shut, then
    lets them drop, a little slower and lower than before."""
    return clip("Yawn", 2.6, False, [
        track("Body/ArmLeft", "rotation", [(0, 0.0), (0.6, -150.0), (1.5, -158.0), (2.1, -20.0), (2.6, -6.0)]),
        track("Body/ArmRight", "rotation", [(0, 0.0), (0.6, 150.0), (1.5, 158.0), (2.1, 20.0), (2.6, 6.0)]),
        track("Body/Head", "rotation", [(0, 0.0), (0.6, -6.0), (1.5, -8.0), (2.1, 4.0), (2.6, 6.0)]),
        track("Body", "scale.y", [(0, 1.0), (0.6, 1.06), (1.5, 1.07), (2.1, 0.98), (2.6, 0.99)]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_closed.svg"), (0.45, "mouth_open.svg"), (1.7, "mouth_closed.svg")]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_open.svg"), (0.4, "eyes_closed.svg"), (2.2, "eyes_open.svg")]),
    ])


def sleep():
    """Asleep: eyes shut, head on one side, slow deep breaths."""
    return clip("Sleep", 4.0, True, [
        track("Body/Head", "rotation", [(0, 12.0), (2, 14.0), (4, 12.0)]),
        track("Body", "scale.y", [(0, 0.98), (2, 1.02), (4, 0.98)]),
        track("Body/ArmLeft", "rotation", [(0, -6.0)]),
        track("Body/ArmRight", "rotation", [(0, 6.0)]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_closed.svg")]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_closed.svg")]),
    ])


def stir():
    """Touched while asleep: a sleepy half-look, a little smile, and back to sleep."""
    return clip("Stir", 1.6, False, [
        track("Body/Head", "rotation", [(0, 12.0), (0.4, 2.0), (1.1, 2.0), (1.6, 12.0)]),
        track("Body", "scale.y", [(0, 0.98), (0.4, 1.0), (1.6, 0.98)]),
        track("Body/ArmLeft", "rotation", [(0, -6.0)]),
        track("Body/ArmRight", "rotation", [(0, 6.0), (0.4, 30.0), (1.1, 30.0), (1.6, 6.0)]),
        track("Body/Head/Eyes", "sprite", [(0, "eyes_closed.svg"), (0.45, "eyes_open.svg"), (0.6, "eyes_closed.svg"),
                                           (0.75, "eyes_open.svg"), (1.2, "eyes_closed.svg")]),
        track("Body/Head/Mouth", "sprite", [(0, "mouth_closed.svg"), (0.4, "mouth_smile.svg"), (1.3, "mouth_closed.svg")]),
    ])


def balloon_idle():
    return clip("BalloonIdle", 3.2, True, [
        track("", "rotation", [(0, 0.0), (0.8, 4.0), (1.6, 0.0), (2.4, -4.0), (3.2, 0.0)]),
        track("", "scale.y", [(0, 1.0), (0.8, 1.02), (1.6, 1.0), (2.4, 1.02), (3.2, 1.0)]),
        # undo what BalloonPop leaves behind when a balloon object is used again
        track("", "scale.x", [(0, 1.0)]),
        track("", "active", [(0, 1)]),
    ])


def balloon_pop(colour):
    name = "BalloonPop" if colour == "red" else f"BalloonPop{colour.capitalize()}"
    return clip(name, 0.3, False, [
        track("", "sprite", [(0, f"balloon_{colour}_pop1.svg"), (0.1, f"balloon_{colour}_pop2.svg"),
                             (0.2, f"balloon_{colour}_pop3.svg")]),
        track("", "scale.x", [(0, 1.0), (0.1, 1.15), (0.3, 1.3)]),
        track("", "scale.y", [(0, 1.0), (0.1, 1.15), (0.3, 1.3)]),
        track("", "rotation", [(0, 0.0)]),
        track("", "active", [(0, 1), (0.3, 0)]),
        # The burst shows in front of the character and the hearts.
        track("", "sortingOrder", [(0, 320)]),
    ])


def hand_press():
    # The hand is an image on the stage's hint canvas, so its offsets are design px.
    return clip("HandPress", 1.2, True, [
        track("", "position.y", [(0, 38), (0.4, 0.0), (0.6, 0.0), (0.95, 38), (1.2, 38)]),
        track("", "scale.x", [(0, 1.0), (0.4, 1.0), (0.48, 1.06), (0.6, 1.0)]),
        track("", "scale.y", [(0, 1.0), (0.4, 1.0), (0.48, 0.9), (0.6, 1.0)]),
    ])


def no_coins():
    """The sad coin on the shop canvas (UI, design px): it pops up, shakes its head and shrinks away."""
    hidden = clip("NoCoinsHidden", 1.0, True, [track("Face", "scale.x", [(0, 0.0)]), track("Face", "scale.y", [(0, 0.0)])])
    shake = clip("NoCoinsShake", 1.4, False, [
        track("Face", "scale.x", [(0, 0.0), (0.15, 1.2), (0.25, 1.0), (1.15, 1.0), (1.4, 0.0)]),
        track("Face", "scale.y", [(0, 0.0), (0.15, 1.2), (0.25, 1.0), (1.15, 1.0), (1.4, 0.0)]),
        track("Face", "rotation", [(0, 0.0), (0.35, 12.0), (0.5, -12.0), (0.65, 12.0), (0.8, -12.0), (0.95, 0.0)]),
    ])
    return [hidden, shake]


def sparkle():
    """Stars over a bought item (shop canvas, design px): they burst out turning, then shrink away."""
    hidden = clip("SparkleHidden", 1.0, True, [track("Stars", "scale.x", [(0, 0.0)]), track("Stars", "scale.y", [(0, 0.0)])])
    burst = clip("SparkleBurst", 0.9, False, [
        track("Stars", "scale.x", [(0, 0.2), (0.18, 1.25), (0.3, 1.0), (0.65, 1.0), (0.9, 0.0)]),
        track("Stars", "scale.y", [(0, 0.2), (0.18, 1.25), (0.3, 1.0), (0.65, 1.0), (0.9, 0.0)]),
        track("Stars", "rotation", [(0, -30.0), (0.9, 45.0)]),
    ])
    return [hidden, burst]


def rest_values():
    """(path, property) -> the value rig.json gives it, for every part of the character."""
    values = {}

    def visit(node, path):
        values[(path, "position.x")], values[(path, "position.y")] = node["position"]
        values[(path, "rotation")] = 0.0
        values[(path, "scale.x")] = values[(path, "scale.y")] = 1.0
        if "sprite" in node:
            values[(path, "sprite")] = node["sprite"]
        for child in node.get("children", []):
            visit(child, f"{path}/{child['name']}" if path else child["name"])

    for child in rig()["children"]:
        visit(child, child["name"])
    return values


def settle(clips):
    """Gives every clip a track for each property any of them animates.

    Tracks a clip leaves out keep whatever the previous clip left, so without this a raised arm or a
    closed eye from one clip would stay in the next; a held rest value puts the part back instead.
    """
    rest = rest_values()
    animated = {(t["path"], t["property"]) for entry in clips for t in entry["tracks"]}
    for entry in clips:
        present = {(t["path"], t["property"]) for t in entry["tracks"]}
        for key in sorted(animated - present):
            entry["tracks"].append(track(key[0], key[1], [(0, rest[key])]))
    return clips


def clip_text(entry):
    """JSON with one track or event per line: short files that still diff line by line."""
    head = {k: entry[k] for k in ("name", "length", "loop")}
    lines = [json.dumps(head)[:-1] + ',\n  "tracks": [']
    lines.append(",\n".join("    " + json.dumps(t) for t in entry["tracks"]))
    if "events" in entry:
        lines.append('  ],\n  "events": [')
        lines.append(",\n".join("    " + json.dumps(e) for e in entry["events"]))
    lines.append("  ]\n}\n")
    return "\n".join(lines)


def make(assets):
    folder = os.path.join(assets, "anim")
    os.makedirs(folder, exist_ok=True)
    clips = settle([idle(), listen(), dance(), bye(), talk(), admire(), yawn(), sleep(), stir()])
    clips += [balloon_idle(), hand_press()] + [balloon_pop(colour) for colour in BALLOON_COLOURS] + no_coins() + sparkle()
    for entry in clips:
        with open(os.path.join(folder, f"{entry['name']}.json"), "w", encoding="utf-8") as out:
            out.write(clip_text(entry))
