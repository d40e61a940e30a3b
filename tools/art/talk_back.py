# SPDX-License-Identifier: MIT
"""The stage's mode button: an ear that listens by itself (talk-back on) or rests (hold-to-talk)."""
import os

from svgkit import OUTLINE, P, ellipse, group, path, write
from ui import round_button


def ear_icon(c, s, colour, waves):
    x = c + 0.08 * s
    parts = [ellipse(x, c, 0.17 * s, 0.25 * s, colour, width=s * 0.04),
             path(f"M{x - 0.06 * s},{c - 0.08 * s} C{x - 0.04 * s},{c - 0.2 * s} {x + 0.1 * s},{c - 0.18 * s} "
                  f"{x + 0.08 * s},{c - 0.04 * s} C{x + 0.07 * s},{c + 0.04 * s} {x - 0.02 * s},{c + 0.04 * s} "
                  f"{x},{c + 0.14 * s}", None, OUTLINE, s * 0.035),
             ellipse(x - 0.03 * s, c + 0.02 * s, 0.05 * s, 0.07 * s, P["pink"], stroke=None, width=0, opacity=0.8)]
    if waves:
        for r in (0.2, 0.3):
            parts.append(path(f"M{c - r * s},{c - 0.14 * s} Q{c - (r + 0.07) * s},{c} {c - r * s},{c + 0.14 * s}",
                              None, OUTLINE, s * 0.045))
    return "".join(parts)


def make(assets):
    folder = os.path.join(assets, "sprites", "ui")
    size = 200
    c = size / 2
    for name, fill, dark, colour, waves in (("talk_back_on.svg", P["green"], P["green_dark"], P["yellow"], True),
                                            ("talk_back_off.svg", P["grey"], P["navy"], P["white"], False)):
        parts, defs = round_button(size, fill, dark, group([ear_icon(c, size, colour, waves)]), gid="earFace")
        write(folder, name, size, size, parts, defs)
