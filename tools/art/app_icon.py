#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Makes the app's icon (data/icon.svg, also the window's icon): Bibo's smiling face on a rounded tile, put
together from the character's own pictures at the places the rig gives them; and from it the menu's PNG
icons at the hicolor theme's sizes (app/install/icons/NxN/bibo.png), rasterized by SDL_image as the app
draws its pictures (needs gcc and libsdl2-image-dev).

  app_icon.py
"""
import json
import os
import re
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CHARACTER = os.path.join(ROOT, "data", "assets", "sprites", "character")
OUT = os.path.join(ROOT, "data", "icon.svg")
PNG_FOLDER = os.path.join(ROOT, "app", "install", "icons")
PNG_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
PX_PER_UNIT = 108
SIZE = 512


def picture(name):
    """(width, height, inner markup) of one of the character's SVG files."""
    with open(os.path.join(CHARACTER, name)) as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text)
    w = float(re.search(r'width="([0-9.]+)"', head.group(0)).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head.group(0)).group(1))
    return w, h, text[head.end():text.rindex("</svg>")]


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def main():
    with open(os.path.join(CHARACTER, "rig.json")) as f:
        rig = json.load(f)
    head = find(rig, "Head")
    hw, hh, _ = picture(head["sprite"])
    px, py = head["pivot"]
    parts = []  # (order, x, y, file) with x, y the picture's top-left in the head's pixels
    for child in head["children"]:
        name = child.get("sprite")
        if child["name"] == "Mouth":
            name = "mouth_smile.svg"
        if not name:
            continue
        w, h, _ = picture(name)
        cx, cy = child.get("pivot", [w / 2, h / 2])
        x = px + child["position"][0] * PX_PER_UNIT - cx
        y = py - child["position"][1] * PX_PER_UNIT - cy
        parts.append((child["order"], x, y, name))
    parts.append((head["order"], 0.0, 0.0, head["sprite"]))
    parts.sort()
    left = min(x for _, x, _, _ in parts)
    top = min(y for _, _, y, _ in parts)
    right = max(x + picture(n)[0] for _, x, _, n in parts)
    bottom = max(y + picture(n)[1] for _, _, y, n in parts)
    scale = (SIZE * 0.86) / max(right - left, bottom - top)
    ox = (SIZE - (right - left) * scale) / 2 - left * scale
    oy = (SIZE - (bottom - top) * scale) / 2 - top * scale
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">',
           f'<rect x="8" y="8" width="{SIZE - 16}" height="{SIZE - 16}" rx="96" fill="#ffd23f"/>',
           f'<g transform="translate({ox:.2f} {oy:.2f}) scale({scale:.4f})">']
    for _, x, y, name in parts:
        _, _, inner = picture(name)
        out.append(f'<g transform="translate({x:.2f} {y:.2f})">{inner}</g>')
    out += ["</g>", "</svg>", ""]
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(out))
    print(os.path.relpath(OUT, ROOT))
    write_pngs()


def write_pngs():
    with tempfile.TemporaryDirectory() as tmp:
        tool = os.path.join(tmp, "svg_to_png")
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "SDL2_image"], text=True).split()
        subprocess.check_call(["gcc", "-O2", "-o", tool, os.path.join(HERE, "svg_to_png.c")] + flags)
        for size in PNG_SIZES:
            out = os.path.join(PNG_FOLDER, f"{size}x{size}", "bibo.png")
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.check_call([tool, OUT, str(size), out])
            print(os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
