# SPDX-License-Identifier: MIT
"""Small helpers that write the SVG subset nanosvg draws well.

Every shape is a flat fill with the house outline; no text, filters, masks, <use> or CSS.
"""
import math
import os

OUTLINE = "#2b2340"
LINE = 8  # outline width in px at 1:1 on screen

PALETTE = {
    "red": "#ff4f5e", "red_dark": "#c92a3f", "orange": "#ff9f1c", "orange_dark": "#e07000",
    "yellow": "#ffd23f", "yellow_dark": "#f0a800", "green": "#5fd35f", "green_dark": "#2f9e44",
    "blue": "#3fa9f5", "blue_dark": "#1c6fc4", "purple": "#a66cff", "purple_dark": "#7040c8",
    "pink": "#ff8fc7", "pink_dark": "#e0559a", "teal": "#2ec4b6", "teal_dark": "#14908a",
    "cream": "#fff4d6", "white": "#ffffff", "sky": "#8fd8ff", "sky_light": "#d8f3ff",
    "wood": "#e9a25f", "wood_dark": "#b86b35", "brown": "#8a5a3c", "grey": "#cfd6e6",
    "ice": "#bfefff", "ice_dark": "#7fcfe8", "gold": "#ffc83d", "gold_dark": "#d18a00",
    "navy": "#2d3a8c", "night": "#24205c",
}
P = PALETTE


def num(value):
    """Short, stable number text so regenerated files diff cleanly."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(fill=None, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    parts = [f'fill="{fill}"' if fill else 'fill="none"']
    if stroke and width:
        parts.append(f'stroke="{stroke}" stroke-width="{num(width)}" '
                     'stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        parts.append(f'opacity="{num(opacity)}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def circle(cx, cy, r, fill, stroke=OUTLINE, width=LINE, opacity=None):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(fill, stroke, width, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, width=LINE, opacity=None):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'{attrs(fill, stroke, width, opacity)}/>')


def rect(x, y, w, h, fill, rx=0, stroke=OUTLINE, width=LINE, opacity=None):
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(rx)}" '
            f'{attrs(fill, stroke, width, opacity)}/>')


def path(d, fill=None, stroke=OUTLINE, width=LINE, opacity=None):
    return f'<path d="{d}" {attrs(fill, stroke, width, opacity)}/>'


def polygon(points, fill, stroke=OUTLINE, width=LINE, opacity=None):
    text = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polygon points="{text}" {attrs(fill, stroke, width, opacity)}/>'


def polyline(points, stroke=OUTLINE, width=LINE, opacity=None):
    text = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return f'<polyline points="{text}" {attrs(None, stroke, width, opacity)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, width=LINE, opacity=None):
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f'{attrs(None, stroke, width, opacity)}/>')


def group(children, transform=None, opacity=None):
    head = "<g"
    if transform:
        head += f' transform="{transform}"'
    if opacity is not None:
        head += f' opacity="{num(opacity)}"'
    return head + ">" + "".join(children) + "</g>"


def translate(x, y):
    return f"translate({num(x)},{num(y)})"


def rotate(angle, cx=0, cy=0):
    return f"rotate({num(angle)},{num(cx)},{num(cy)})"


def percent(fraction):
    # nanosvg reads bare numbers as px even in bounding-box units; percentages scale as intended
    return f"{num(fraction * 100)}%"


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    body = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{percent(x1)}" y1="{percent(y1)}" x2="{percent(x2)}" y2="{percent(y2)}">'
            f"{body}</linearGradient>")


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    body = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{percent(cx)}" cy="{percent(cy)}" r="{percent(r)}">{body}</radialGradient>'


def document(width, height, children, defs=()):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width)}" height="{num(height)}" '
            f'viewBox="0 0 {num(width)} {num(height)}">\n')
    defs_text = "<defs>" + "".join(defs) + "</defs>\n" if defs else ""
    return head + defs_text + "\n".join(children) + "\n</svg>\n"


def write(folder, name, width, height, children, defs=()):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
        out.write(document(width, height, children, defs))


# ---- compound shapes shared by several pictures ----

def shine(cx, cy, rx, ry, angle=-30, opacity=0.55):
    """Soft white gloss spot that makes a shape read as round and shiny."""
    return group([ellipse(0, 0, rx, ry, P["white"], stroke=None, opacity=opacity)],
                 f"{translate(cx, cy)} rotate({num(angle)})")


def star_points(cx, cy, outer, inner, count=5, angle=-90):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180 / count)
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


def rounded_star(cx, cy, outer, inner, fill, count=5, width=LINE, angle=-90):
    return polygon(star_points(cx, cy, outer, inner, count, angle), fill, width=width)


def heart_path(cx, cy, size):
    """A plump heart centred on (cx, cy), about `size` px wide."""
    s = size / 200.0
    def p(x, y):
        return f"{num(cx + x * s)},{num(cy + y * s)}"
    return (f"M{p(0, 85)} C{p(-60, 40)} {p(-100, 10)} {p(-100, -30)} "
            f"C{p(-100, -75)} {p(-60, -92)} {p(-35, -92)} C{p(-15, -92)} {p(-3, -80)} {p(0, -65)} "
            f"C{p(3, -80)} {p(15, -92)} {p(35, -92)} C{p(60, -92)} {p(100, -75)} {p(100, -30)} "
            f"C{p(100, 10)} {p(60, 40)} {p(0, 85)} Z")


def heart(cx, cy, size, fill, width=LINE, gloss=True):
    parts = [path(heart_path(cx, cy, size), fill, width=width)]
    if gloss:
        parts.append(shine(cx - size * 0.25, cy - size * 0.22, size * 0.12, size * 0.07, -35))
    return "".join(parts)


def note(x, y, size, fill, width=LINE):
    """A quaver: head at (x, y), stem up to the right with a flag."""
    head = group([ellipse(0, 0, size * 0.36, size * 0.27, fill, width=width)],
                 f"{translate(x, y)} rotate(-20)")
    stem_x = x + size * 0.3
    stem = line(stem_x, y - size * 0.05, stem_x, y - size * 1.05, width=width)
    flag = path(f"M{num(stem_x)},{num(y - size * 1.05)} q{num(size * 0.45)},{num(size * 0.2)} "
                f"{num(size * 0.35)},{num(size * 0.65)}", width=width)
    return stem + flag + head


def microphone(cx, cy, size, body_fill, width=LINE):
    """A friendly microphone centred on its capsule; size is about its full height."""
    s = size / 100.0
    parts = [
        path(f"M{num(cx - 30 * s)},{num(cy - 2 * s)} q0,{num(34 * s)} {num(30 * s)},{num(34 * s)} "
             f"q{num(30 * s)},0 {num(30 * s)},{num(-34 * s)}", width=width * 1.1),
        line(cx, cy + 32 * s, cx, cy + 46 * s, width=width * 1.1),
        line(cx - 16 * s, cy + 47 * s, cx + 16 * s, cy + 47 * s, width=width * 1.1),
        rect(cx - 18 * s, cy - 50 * s, 36 * s, 70 * s, body_fill, rx=18 * s, width=width),
        line(cx - 10 * s, cy - 28 * s, cx + 10 * s, cy - 28 * s, width=width * 0.6),
        line(cx - 10 * s, cy - 16 * s, cx + 10 * s, cy - 16 * s, width=width * 0.6),
        shine(cx - 8 * s, cy - 36 * s, 4 * s, 8 * s, 0),
    ]
    return "".join(parts)


def stroke_glyph(strokes, fill, outline_width, fill_width, opacity=None):
    """Bubble lettering: each stroke is drawn thick in the outline colour, then thinner in colour."""
    under = [path(d, None, OUTLINE, outline_width) for d in strokes]
    over = [path(d, None, fill, fill_width) for d in strokes]
    return group(under + over, opacity=opacity)
