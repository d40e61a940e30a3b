# SPDX-License-Identifier: MIT
"""Letters and digits as stroked paths (the engine's SVG loader has no fonts and we use no <text>).

Each glyph is a list of path strokes in a box 100 units tall, with its advance width; `word` lays them out
and draws them as bubble letters: a thick dark stroke under a thinner coloured one.
"""
import itertools
import re

from svgkit import OUTLINE, group, num, path

GLYPHS = {
    "A": (100, ["M12,100 L50,4 L88,100", "M28,64 L72,64"]),
    "B": (86, ["M16,100 L16,2 L48,2 C82,2 82,48 48,48 L16,48", "M48,48 C90,48 90,100 48,100 L16,100"]),
    "C": (92, ["M84,22 C68,-6 10,-4 10,50 C10,104 68,106 84,78"]),
    "I": (40, ["M20,2 L20,100"]),
    "O": (100, ["M50,2 C-8,2 -8,100 50,100 C108,100 108,2 50,2 Z"]),
    "1": (70, ["M22,22 L48,2 L48,100"]),
    "2": (96, ["M14,26 C16,-6 84,-6 84,28 C84,56 40,72 14,100 L86,100"]),
    "3": (94, ["M14,14 C38,-8 84,0 82,26 C80,46 60,48 44,48 C66,48 88,56 86,78 C84,106 30,106 12,86"]),
    # Arabic letters alif with hamza, ba and ta, written right to left by `word` when asked
    "alif": (44, ["M22,26 C24,50 22,76 22,100", "M32,-6 C18,-14 10,2 24,4 L10,10"]),
    "ba": (120, ["M8,52 C2,104 118,104 112,52"]),
    "ta": (120, ["M8,52 C2,104 118,104 112,52"]),
    # Arabic-Indic digits one, two and three
    "one": (60, ["M30,2 C26,40 28,70 32,100"]),
    "two": (80, ["M18,6 C26,32 56,32 68,4", "M18,6 Q36,50 38,100"]),
    "three": (96, ["M14,6 C20,30 38,30 46,8 C50,30 70,30 82,4", "M14,6 Q32,50 34,100"]),
}
# Dots are filled discs rather than strokes so they stay round at any size: (x, y, radius) per glyph.
DOTS = {"ba": [(60, 124, 9)], "ta": [(36, 34, 9), (84, 34, 9)]}

NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def scale_path(d, scale, dx, dy):
    """Scales and moves an absolute path: numbers alternate x, y (all glyph paths use absolute commands)."""
    values = itertools.count()

    def replace(match):
        value = float(match.group())
        return num(value * scale + (dx if next(values) % 2 == 0 else dy))

    return NUMBER.sub(replace, d)


def word(glyphs, x, y, height, colours, weight=0.2, gap=0.14, rtl=False, shadow=True):
    """Draws the glyph names in `glyphs` with their top-left at (x, y), `height` px tall.

    colours: one fill colour per glyph (cycled). weight: coloured stroke width as a share of height.
    Returns (svg text, total width in px).
    """
    scale = height / 100.0
    indices = list(range(len(glyphs)))
    placed = []
    cursor = x
    for index in (reversed(indices) if rtl else indices):
        name = glyphs[index]
        placed.append((name, cursor, colours[index % len(colours)]))
        cursor += (GLYPHS[name][0] + gap * 100) * scale
    fill_width = weight * height
    outline_width = fill_width + height * 0.12
    layers = []
    if shadow:
        for name, left, _ in placed:
            layers += [path(scale_path(d, scale, left, y + height * 0.06), None, OUTLINE, outline_width)
                       for d in GLYPHS[name][1]]
    for name, left, _ in placed:
        layers += [path(scale_path(d, scale, left, y), None, OUTLINE, outline_width) for d in GLYPHS[name][1]]
        for dx, dy, r in DOTS.get(name, []):
            layers.append(f'<circle cx="{num(left + dx * scale)}" cy="{num(y + dy * scale)}" '
                          f'r="{num(r * scale + outline_width / 2)}" fill="{OUTLINE}"/>')
    for name, left, colour in placed:
        layers += [path(scale_path(d, scale, left, y), None, colour, fill_width) for d in GLYPHS[name][1]]
        for dx, dy, r in DOTS.get(name, []):
            layers.append(f'<circle cx="{num(left + dx * scale)}" cy="{num(y + dy * scale)}" '
                          f'r="{num(r * scale + fill_width / 2)}" fill="{colour}"/>')
    # a light streak along each stroke gives the letters a glossy, toy-like look
    for name, left, _ in placed:
        layers += [path(scale_path(d, scale, left - fill_width * 0.12, y - fill_width * 0.12), None,
                        "#ffffff", fill_width * 0.22, opacity=0.45) for d in GLYPHS[name][1]]
    width = cursor - x - gap * 100 * scale
    return group(layers), width


def word_width(glyphs, height, gap=0.14):
    scale = height / 100.0
    return sum((GLYPHS[g][0] + gap * 100) * scale for g in glyphs) - gap * 100 * scale


def fitted_word(glyphs, cx, cy, max_width, max_height, colours, gap=0.14, **style):
    """`word` scaled to fit max_width x max_height px and centred on (cx, cy)."""
    height = min(max_height, max_height * max_width / word_width(glyphs, max_height, gap))
    width = word_width(glyphs, height, gap)
    text, _ = word(glyphs, cx - width / 2, cy - height / 2, height, colours, gap=gap, **style)
    return text
