#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Renders previews of the sprites through SDL_image, the loader the engine uses.

  preview.py sheet OUT.png FILE.svg...          contact sheet of the sprites on a plain grey ground
  preview.py pose OUT.png [CLIP.json TIME...]   the rigged character on the stage, optionally posed by a
                                                clip at the given times (one figure per time)
The previews are for looking at only; they are not part of the assets.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets"))
TOOL = os.path.join(tempfile.gettempdir(), "bibo_svg_preview")
PX_PER_UNIT = 108.0


def build_tool():
    source = os.path.join(HERE, "svg_preview.c")
    if os.path.exists(TOOL) and os.path.getmtime(TOOL) > os.path.getmtime(source):
        return
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "SDL2_image"], text=True).split()
    subprocess.check_call(["gcc", "-O2", "-o", TOOL, source] + flags)


def svg_size(file):
    with open(file, encoding="utf-8") as svg:
        head = svg.read(400)
    def value(key):
        start = head.index(f'{key}="') + len(key) + 2
        return float(head[start:head.index('"', start)])
    return value("width"), value("height")


def render(lines, width, height, out, background=(120, 120, 130)):
    build_tool()
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as scene:
        scene.write(f"{int(width)} {int(height)} {background[0]} {background[1]} {background[2]}\n")
        scene.write("\n".join(lines) + "\n")
    try:
        subprocess.check_call([TOOL, scene.name, out])
    finally:
        os.unlink(scene.name)


def sheet(out, files, columns=6):
    sizes = [svg_size(f) for f in files]
    cell = max(max(w for w, _ in sizes), max(h for _, h in sizes)) + 20
    rows = (len(files) + columns - 1) // columns
    lines = []
    for i, (file, (w, h)) in enumerate(zip(files, sizes)):
        cx = (i % columns) * cell + cell / 2
        cy = (i // columns) * cell + cell / 2
        lines.append(f"{file} {cx} {cy} 0 1 1 {w / 2} {h / 2}")
    render(lines, min(len(files), columns) * cell, rows * cell, out)


def sample(keys, time):
    """Value of a track at `time`: numbers interpolate, everything else steps."""
    if time <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t0 <= time < t1:
            if isinstance(v0, (int, float)) and isinstance(v1, (int, float)):
                return v0 + (v1 - v0) * (time - t0) / (t1 - t0)
            return v0
    return keys[-1][1]


def pose_lines(rig, clip, time, origin):
    folder = os.path.join(ASSETS, "sprites", "character")
    overrides = {}
    for track in (clip or {}).get("tracks", []):
        overrides.setdefault(track["path"], {})[track["property"]] = sample(track["keys"], time)
    drawn = []

    def visit(node, path, parent):
        values = overrides.get(path, {})
        px, py, angle, sx, sy = parent
        local_x = values.get("position.x", node["position"][0])
        local_y = values.get("position.y", node["position"][1])
        a = math.radians(angle)
        wx = px + (local_x * sx) * math.cos(a) - (local_y * sy) * math.sin(a)
        wy = py + (local_x * sx) * math.sin(a) + (local_y * sy) * math.cos(a)
        here = (wx, wy, angle + values.get("rotation", 0), sx * values.get("scale.x", 1),
                sy * values.get("scale.y", 1))
        if values.get("active", 1) == 0:
            return
        sprite = values.get("sprite", node.get("sprite"))
        if sprite:
            file = os.path.join(folder, sprite)
            w, h = svg_size(file)
            pivot = node.get("pivot", [w / 2, h / 2])
            screen_x = 960 + (origin[0] + here[0]) * PX_PER_UNIT
            screen_y = 540 - (origin[1] + here[1]) * PX_PER_UNIT
            drawn.append((node["order"], len(drawn),
                          f"{file} {screen_x} {screen_y} {here[2]} {here[3]} {here[4]} {pivot[0]} {pivot[1]}"))
        for child in node.get("children", []):
            visit(child, f"{path}/{child['name']}" if path else child["name"], here)

    visit(rig, "", (0, 0, 0, 1, 1))
    return [entry[2] for entry in sorted(drawn)]


def pose(out, clip_file=None, times=(0,)):
    with open(os.path.join(ASSETS, "sprites", "character", "rig.json"), encoding="utf-8") as f:
        rig = json.load(f)
    clip = None
    if clip_file:
        with open(clip_file, encoding="utf-8") as f:
            clip = json.load(f)
    background = os.path.join(ASSETS, "sprites", "stage", "background.svg")
    lines = [f"{background} 960 540 0 1 1 960 540"] if os.path.exists(background) else []
    spacing = 17.8 / (len(times) + 1)
    for i, time in enumerate(times):
        lines += pose_lines(rig, clip, time, (-8.9 + spacing * (i + 1), -2.2))
    render(lines, 1920, 1080, out)


def main(argv):
    if len(argv) >= 3 and argv[1] == "sheet":
        sheet(argv[2], argv[3:])
    elif len(argv) >= 3 and argv[1] == "pose":
        clip = argv[3] if len(argv) > 3 else None
        times = [float(t) for t in argv[4:]] or [0.0]
        pose(argv[2], clip, times)
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
