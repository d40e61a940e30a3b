"""Art of the touch toys and games: backgrounds, burst clips and controllers of the popping balloons."""
import json
import os

import anims
from stage import BALLOON_COLOURS, cloud
from svgkit import OUTLINE, P, circle, ellipse, linear_gradient, path, rect, write

W, H = 1920, 1080


def hills(top_left, top_right, fill, dark):
    return path(f"M0,{top_left} C480,{top_left - 90} 900,{top_right + 60} 1920,{top_right} L1920,1090 L0,1090 Z",
                fill, width=10) + path(f"M0,{top_left + 60} C600,{top_left - 10} 1200,{top_right + 120} 1920,"
                                       f"{top_right + 70}", None, dark, 10, opacity=0.35)


def sky_background(folder):
    """A bright open sky over two rows of hills: the balloons' playground."""
    defs = [linear_gradient("sky", [(0, "#6cc8ff"), (0.7, "#c9f0ff"), (1, "#e8fbff")])]
    parts = [rect(-10, -10, W + 20, H + 20, "url(#sky)", stroke=None, width=0),
             circle(1700, 150, 90, "#fff1a6", stroke=None, width=0, opacity=0.6),
             circle(1700, 150, 66, P["yellow"], width=8),
             cloud(260, 170, 1.3), cloud(980, 110, 1.0), cloud(1380, 300, 0.8), cloud(560, 380, 0.7),
             hills(930, 880, "#8fe08a", P["green_dark"]), hills(1000, 1010, P["green"], P["green_dark"])]
    for x, colour in ((180, P["pink"]), (420, P["yellow"]), (760, P["red"]), (1210, P["purple"]),
                      (1550, P["orange"]), (1800, P["pink"])):
        parts.append(circle(x, 1040, 14, colour, width=5) + circle(x, 1040, 5, P["yellow"], stroke=None, width=0))
    write(folder, "sky.svg", W, H, parts, defs)


def burst_clip(colour):
    """The stage's burst frames, ending with the call that removes the popped balloon."""
    entry = anims.balloon_pop(colour)
    entry["name"] = f"PopBurst{colour.capitalize()}"
    # The balloon stays visible (its last, faded frame) until it is removed, so no "active" track.
    entry["tracks"] = [t for t in entry["tracks"] if t["property"] != "active"]
    entry["events"] = [{"time": entry["length"], "handler": "TouchBalloon.DestroyMe"}]
    return entry


def pop_controller(colour):
    burst = f"PopBurst{colour.capitalize()}"
    return {"parameters": {"IsExplode": {"bool": False}}, "entry": "BalloonIdle",
            "states": {"BalloonIdle": {"clip": "BalloonIdle"}, burst: {"clip": burst}},
            "transitions": [{"from": "BalloonIdle", "to": burst, "bool": ["IsExplode", True]}]}


def write_json(path_name, value):
    with open(path_name, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=1)
        out.write("\n")


def make(assets):
    folder = os.path.join(assets, "sprites", "games")
    sky_background(folder)
    anim = os.path.join(assets, "anim")
    for colour in BALLOON_COLOURS:
        entry = burst_clip(colour)
        with open(os.path.join(anim, f"{entry['name']}.json"), "w", encoding="utf-8") as out:
            out.write(anims.clip_text(entry))
        write_json(os.path.join(anim, f"pop_balloon_{colour}.controller.json"), pop_controller(colour))
