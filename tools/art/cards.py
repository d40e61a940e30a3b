# SPDX-License-Identifier: MIT
"""The learning cards' sprites (sprites/cards/): letter and number cards, their companion cards
(a picture and its word), the animal cards and the animal tiles to pick from.

The decks themselves are in tools/cards/decks.py; the scenes (tools/scenes/cards.py) use the same names.
"""
import os
import sys

import anims
import card_text
from card_pictures import picture
from svgkit import OUTLINE, P, circle, group, linear_gradient, path, rect, rounded_star, write
from svgkit import note
from ui import arrow_left, round_button, speech_bubble

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cards"))
import decks  # noqa: E402

CARD = 500          # px, the size of a card on screen
TILE = 170          # px, an animal tile
ACCENTS = ["red", "orange", "green", "blue", "purple", "pink", "teal", "yellow"]
TATWEEL = "\u0640"  # joins a letter to a neighbour so the font shows its joined form


def card(accent, children, size=CARD):
    m = size * 0.03
    back = [rect(m, m * 1.8, size - 2 * m, size - 2.6 * m, OUTLINE, rx=size * 0.12, stroke=None, width=0, opacity=0.25),
            rect(m, m, size - 2 * m, size - 2.6 * m, P["cream"], rx=size * 0.12, stroke=P[accent], width=size * 0.035),
            rect(m * 2.2, m * 2.2, size - 4.4 * m, size - 5 * m, None, rx=size * 0.1, stroke=OUTLINE, width=size * 0.008,
                 opacity=0.35)]
    return back + children


def accent(i):
    return ACCENTS[i % len(ACCENTS)]


def letter_fill(i):
    name = accent(i)
    return P[name + "_dark"] if name in ("yellow",) else P[name]


def word_fill(i):
    name = accent(i)
    return P[name + "_dark"]


def save(folder, name, children, size=CARD):
    write(folder, name + ".svg", size, size, children)


def en_letters(folder):
    for i, (letter, _, pic, word) in enumerate(decks.EN_LETTERS):
        save(folder, decks.en_letter_id(i), card(accent(i), [
            card_text.fitted(letter + " " + letter.lower(), card_text.LATIN, CARD / 2, CARD * 0.5, CARD * 0.78,
                             CARD * 0.56, letter_fill(i), outline_px=14)]))
        save(folder, decks.en_letter_id(i) + "_word", card(accent(i + 3), [
            picture(pic, CARD / 2, CARD * 0.42, CARD * 0.62),
            card_text.fitted(word, card_text.LATIN, CARD / 2, CARD * 0.8, CARD * 0.72, CARD * 0.12, word_fill(i + 3),
                             outline_px=8)]))


def ar_forms(letter):
    """The letter's joined forms as one line, read right to left: initial, medial, final."""
    if letter in decks.AR_RIGHT_JOINING:
        return TATWEEL + letter
    return "  ".join([letter + TATWEEL, TATWEEL + letter + TATWEEL, TATWEEL + letter])


def ar_letters(folder):
    for i, (letter, _, pic, word, _) in enumerate(decks.AR_LETTERS):
        save(folder, decks.ar_letter_id(i), card(accent(i), [
            card_text.fitted(letter, card_text.ARABIC, CARD / 2, CARD * 0.42, CARD * 0.6, CARD * 0.52, letter_fill(i),
                             outline_px=14),
            card_text.fitted(ar_forms(letter), card_text.ARABIC, CARD / 2, CARD * 0.8, CARD * 0.62, CARD * 0.14,
                             word_fill(i), outline_px=5)]))
        save(folder, decks.ar_letter_id(i) + "_word", card(accent(i + 3), [
            picture(pic, CARD / 2, CARD * 0.38, CARD * 0.58),
            card_text.fitted(word, card_text.ARABIC, CARD / 2, CARD * 0.78, CARD * 0.7, CARD * 0.19, word_fill(i + 3),
                             outline_px=8)]))


def counted(pic, count):
    """`count` copies of a picture laid out in rows that a child can count."""
    rows = {1: [1], 2: [2], 3: [3], 4: [2, 2], 5: [3, 2], 6: [3, 3], 7: [4, 3], 8: [4, 4], 9: [3, 3, 3],
            10: [4, 3, 3]}[count]
    area_w, area_h, top = CARD * 0.86, CARD * 0.64, CARD * 0.06
    size = min(area_w / max(rows), area_h / len(rows)) * 1.05
    parts = []
    for r, n in enumerate(rows):
        y = top + area_h * (r + 0.5) / len(rows)
        for k in range(n):
            x = CARD / 2 + (k - (n - 1) / 2) * area_w / max(rows)
            parts.append(picture(pic, x, y, size))
    return parts


def numbers(folder):
    for value, _, pic, en_count, digits, _, ar_count, _ in decks.NUMBERS:
        i = value - 1
        for lang, shown, font, words, word_font in (("en", str(value), card_text.LATIN, en_count, card_text.LATIN),
                                                     ("ar", digits, card_text.ARABIC, ar_count, card_text.ARABIC)):
            name = "%s_number_%d" % (lang, value)
            save(folder, name, card(accent(i), [
                card_text.fitted(shown, font, CARD / 2, CARD * 0.5, CARD * 0.7, CARD * 0.6, letter_fill(i),
                                 outline_px=14)]))
            save(folder, name + "_count", card(accent(i + 3), counted(pic, value) + [
                card_text.fitted(words, word_font, CARD / 2, CARD * 0.8, CARD * 0.72, CARD * 0.13, word_fill(i + 3),
                                 outline_px=8)]))


def animals(folder):
    for i, (kind, name) in enumerate(decks.ANIMALS):
        save(folder, "animal_" + kind, card(accent(i), [
            picture(kind, CARD / 2, CARD * 0.42, CARD * 0.64),
            card_text.fitted(name, card_text.LATIN, CARD / 2, CARD * 0.8, CARD * 0.66, CARD * 0.12, word_fill(i),
                             outline_px=8)]))
        save(folder, "animal_%s_tile" % kind, card(accent(i), [picture(kind, TILE / 2, TILE * 0.48, TILE * 0.8)],
                                                    size=TILE), size=TILE)


def buttons(folder):
    """Round arrow buttons to step through a deck: Next is green, Previous orange, each pointing either
    way (the Arabic decks read right to left)."""
    size = 180
    c = size / 2
    for step, fill, dark in (("next", P["green"], P["green_dark"]), ("previous", P["orange"], P["orange_dark"])):
        for way in ("left", "right"):
            icon = arrow_left(c, size * 0.9)
            if way == "right":
                icon = group([icon], f"translate({size},0) scale(-1,1)")
            name = "%s_button_%s" % (step, way)
            parts, defs = round_button(size, fill, dark, icon, gid=name)
            write(folder, name + ".svg", size, size, parts, defs)


def say_again_buttons(folder):
    """The animal card's two replay buttons: its name (a speech bubble) and its own call (a note)."""
    size = 150
    c = size / 2
    bubble = speech_bubble(c, c - 8, size * 0.5, size * 0.36, c - size * 0.18, c + size * 0.24)
    bubble += "".join(circle(c + dx, c - 8, 5, OUTLINE, stroke=None, width=0) for dx in (-16, 0, 16))
    parts, defs = round_button(size, P["blue"], P["blue_dark"], bubble, gid="sayName")
    write(folder, "say_name_button.svg", size, size, parts, defs)
    parts, defs = round_button(size, P["purple"], P["purple_dark"], note(c - 10, c + 20, size * 0.42, P["white"], width=5),
                               gid="saySound")
    write(folder, "say_sound_button.svg", size, size, parts, defs)


def background(folder):
    """A calm playroom wall with confetti dots, and a floor band (the bottom 324 px) for the buttons."""
    w, h, floor = 1920, 1080, 756
    rng = [((i * 73) % 1900 + 10, (i * 151) % (floor - 40) + 20, 6 + (i * 7) % 10, ACCENTS[i % len(ACCENTS)])
           for i in range(46)]
    parts = [rect(0, 0, w, h, "url(#wall)", stroke=None, width=0)]
    parts += [circle(x, y, r, P[c], stroke=None, width=0, opacity=0.35) for x, y, r, c in rng]
    parts += [rounded_star(x, y, 14, 6, P["white"], width=0) for x, y in ((160, 120), (1760, 140), (980, 60))]
    parts += [rect(0, floor, w, h - floor, "url(#floor)", stroke=None, width=0),
              path(f"M0,{floor} L{w},{floor}", None, OUTLINE, 6, opacity=0.5)]
    defs = [linear_gradient("wall", [(0, "#dff4ff"), (1, "#fff0f6")]),
            linear_gradient("floor", [(0, "#ffd89a"), (1, "#f2b56b")])]
    write(folder, "background.svg", w, h, parts, defs)


def clips(assets):
    """The pictures' pop when their name is spoken."""
    pop = anims.clip("CardPop", 0.5, False, [
        anims.track("", "scale.x", [(0, 1.0), (0.12, 1.1), (0.26, 0.96), (0.4, 1.02), (0.5, 1.0)]),
        anims.track("", "scale.y", [(0, 1.0), (0.12, 1.1), (0.26, 0.96), (0.4, 1.02), (0.5, 1.0)]),
        anims.track("", "rotation", [(0, 0.0), (0.12, -3.0), (0.26, 2.0), (0.5, 0.0)])])
    rest = anims.clip("CardRest", 1.0, True, [anims.track("", "scale.x", [(0, 1.0)]),
                                             anims.track("", "scale.y", [(0, 1.0)]),
                                             anims.track("", "rotation", [(0, 0.0)])])
    for entry in (pop, rest):
        with open(os.path.join(assets, "anim", entry["name"] + ".json"), "w", encoding="utf-8") as out:
            out.write(anims.clip_text(entry))


def make(assets):
    folder = os.path.join(assets, "sprites", "cards")
    buttons(folder)
    say_again_buttons(folder)
    background(folder)
    clips(assets)
    en_letters(folder)
    ar_letters(folder)
    numbers(folder)
    animals(folder)


if __name__ == "__main__":
    make(os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "assets")))
