# SPDX-License-Identifier: MIT
"""The parts every scene module builds with: where data/ is and where the files go, writing a file, and
the objects that recur (images, buttons, texts, canvases, the camera, sprites, the music, the character
rig), and the drawing scripts of tools/art that a scene reads. It imports none of the scene modules,
which all import it.
"""
import json
import os
import re
import runpy
import sys
import types

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(ROOT, "data")
ASSETS = os.path.join(DATA, "assets")
PPU = 108.0
_out = DATA  # where write() puts the files: data/, or the folder make_scenes.py was given


def set_out_folder(folder):
    global _out
    _out = folder


def out_folder():
    return _out


def svg_size(rel):
    text = open(os.path.join(ASSETS, rel)).read(4096)
    tag = text[text.index("<svg"):]
    tag = tag[:tag.index(">")]
    w = re.search(r'\swidth\s*=\s*"([0-9.]+)', tag)
    h = re.search(r'\sheight\s*=\s*"([0-9.]+)', tag)
    return float(w.group(1)), float(h.group(1))


def write(rel, obj):
    path = os.path.join(_out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def find_object(objects, name):
    """The first object of that name in a list of object descriptions."""
    return next(o for o in objects if o["name"] == name)


def ref(path):
    return {"ref": path}


def bind(obj, handler, arg=None):
    b = {"object": obj, "handler": handler}
    if arg is not None:
        b["arg"] = arg
    return b


def image(name, sprite, pos, extra=None, active=True, size=None, order=0):
    img = {"type": "Image", "sprite": sprite, "sortingOrder": order}
    if size:
        img["size"] = size
    o = {"name": name, "position": pos, "components": [img]}
    if not active:
        o["active"] = False
    if extra:
        o["components"] += extra
    return o


def button(name, sprite, pos, on_click=None, on_press=None, on_release=None, active=True, size=None,
           pressed=None, order=10):
    b = {"type": "Button"}
    if pressed:
        b["pressedSprite"] = pressed
    if on_click:
        b["onClick"] = on_click
    if on_press:
        b["onPress"] = on_press
    if on_release:
        b["onRelease"] = on_release
    return image(name, sprite, pos, [b], active, size, order=order)


def text(name, value, pos, size=48, active=True, color=None):
    t = {"type": "Text", "text": value, "fontSize": size}
    if color:
        t["color"] = color
    o = {"name": name, "position": pos, "components": [t]}
    if not active:
        o["active"] = False
    return o


def canvas(name, children, order=0, active=True, extra=None, right_to_left=False):
    """right_to_left: the keyboard's focus reads its buttons right to left."""
    c = {"type": "Canvas", "sortingOrder": order}
    if right_to_left:
        c["rightToLeft"] = True
    o = {"name": name, "components": [c] + (extra or []), "children": children}
    if not active:
        o["active"] = False
    return o


def camera(background=(0.55, 0.8, 0.95, 1)):
    return {"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "screenSize": [1920, 1080],
                            "background": list(background)}]}


def sprite(name, rel, pos, order=0, extra=None, tag=None, scale=None):
    o = {"name": name, "position": pos,
         "components": [{"type": "SpriteRenderer", "sprite": rel, "sortingOrder": order}]}
    if tag:
        o["tag"] = tag
    if scale:
        o["scale"] = scale
    if extra:
        o["components"] += extra
    return o


def music(clip):
    """A scene's own music, looping from its first frame; quiet while the microphone listens. At full
    volume: the songs are made at one loudness for every scene."""
    return {"name": "Music", "components": [{"type": "AudioSource", "clip": clip, "loop": True},
                                            {"type": "PlayMusic"}]}


MENU_MUSIC = "audio/songs/song17.ogg"  # the start screen's and the menus' quiet loop


# --- templates ---------------------------------------------------------------------------------

def character_template():
    rig = json.load(open(os.path.join(ASSETS, "sprites/character/rig.json")))

    def node(n):
        o = {"name": n["name"], "position": n.get("position", [0, 0])}
        if n.get("sprite"):
            rel = "sprites/character/" + n["sprite"]
            r = {"type": "SpriteRenderer", "sprite": rel, "sortingOrder": 100 + n.get("order", 0)}
            if n.get("pivot"):
                w, h = svg_size(rel)
                r["pivot"] = [round(n["pivot"][0] / w, 4), round(1 - n["pivot"][1] / h, 4)]
            o["components"] = [r]
        if n.get("children"):
            o["children"] = [node(c) for c in n["children"]]
        return o

    # The clips animate paths below the animator's object ("Body/Head/Mouth"): the rig's parts hang
    # straight under the character's root.
    return [node(c) for c in rig["children"]]


def load_art(name):
    """A drawing script of tools/art, loaded by its path: its folder is not put on the import path, where
    its module names would shadow the scene modules of the same name."""
    here = os.path.dirname(os.path.abspath(__file__))
    art_dir = os.path.join(here, "..", "art")
    sys.path.append(art_dir)  # for the script's own imports (svgkit); appended, so scene modules come first
    return types.SimpleNamespace(**runpy.run_path(os.path.join(art_dir, name + ".py"), run_name="art_" + name))
