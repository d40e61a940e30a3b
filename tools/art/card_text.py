# SPDX-License-Identifier: MIT
"""Words and letters of the learning cards as SVG paths: shaped by HarfBuzz (hb-shape), outlines from
the font files (fontTools), so Arabic comes out joined and right to left as a reader expects.

Fonts made for early reading: Andika (Latin and digits) and Amiri (Arabic). Debian packages:
fonts-sil-andika, fonts-hosny-amiri, libharfbuzz-bin, python3-fonttools.
"""
import functools
import json
import subprocess

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from svgkit import OUTLINE, group, num

LATIN = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
ARABIC = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf"


@functools.lru_cache(maxsize=None)
def font(path):
    return TTFont(path)


def shape(text, font_path):
    """HarfBuzz's glyphs for `text` in visual order: [(glyph name, x, y)] in font units, and the advance.

    Digits run left to right in Arabic script too (as numbers are read), so a text of digits is shaped
    left to right; words take their script's direction.
    """
    cmd = ["hb-shape", "--output-format=json", "--no-glyph-names", font_path, text]
    if text.strip() and all(c.isdigit() or c.isspace() for c in text):
        cmd.insert(1, "--direction=ltr")
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    order = font(font_path).getGlyphOrder()
    x = 0
    placed = []
    for g in json.loads(out):
        placed.append((order[g["g"]], x + g["dx"], g["dy"]))
        x += g["ax"]
    return placed, x


def outline(text, font_path):
    """(SVG path data in font units with y up, bounds (x0, y0, x1, y1)) of the shaped text."""
    f = font(font_path)
    glyphs = f.getGlyphSet()
    placed, _ = shape(text, font_path)
    svg_pen = SVGPathPen(glyphs)
    bounds_pen = BoundsPen(glyphs)
    for name, x, y in placed:
        glyphs[name].draw(TransformPen(svg_pen, (1, 0, 0, 1, x, y)))
        glyphs[name].draw(TransformPen(bounds_pen, (1, 0, 0, 1, x, y)))
    d = svg_pen.getCommands()
    # shorter numbers keep the files small
    d = " ".join(num(float(t)) if _is_number(t) else t for t in d.replace("M", " M ").replace("L", " L ")
                 .replace("Q", " Q ").replace("C", " C ").replace("Z", " Z ").split())
    return d, bounds_pen.bounds or (0, 0, 0, 0)


def _is_number(t):
    try:
        float(t)
        return True
    except ValueError:
        return False


def fitted(text, font_path, cx, cy, max_w, max_h, fill, outline_px=None):
    """The text scaled to fit max_w x max_h px and centred on (cx, cy), filled, with a dark outline."""
    d, (x0, y0, x1, y1) = outline(text, font_path)
    w, h = max(x1 - x0, 1), max(y1 - y0, 1)
    k = min(max_w / w, max_h / h)
    ox = cx - (x0 + w / 2) * k
    oy = cy + (y0 + h / 2) * k
    transform = f"translate({num(ox)},{num(oy)}) scale({num(k)},{num(-k)})"
    ow = (outline_px or max(6.0, max_h * 0.07)) / k
    parts = [f'<path d="{d}" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{num(ow)}" stroke-linejoin="round"/>',
             f'<path d="{d}" fill="{fill}"/>']
    return group(parts, transform)
