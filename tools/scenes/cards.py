# SPDX-License-Identifier: MIT
"""The learning card scenes: the four decks ("En Alphabit", "Ar Alphabit", "EnNumber", "ArNumber") and the
animal cards ("Anima"), with the animator controllers they use.

Called by make_scenes.py; the cards' content comes from tools/cards/decks.py, the sprites and clips from
tools/art/cards.py and tools/cards/make_speech.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cards"))
import decks  # noqa: E402
import scene_parts as ms  # noqa: E402


SPRITES = "sprites/cards/"
AUDIO = "audio/cards/"
CARD_PX = 500                      # a card's side on screen
BASE_POSITION = [0, -4.95, 0]      # Bibo's soles on the floor band, below the cards
BIBO_SCALE = 0.5
BAR_COUNT = 16


def controllers():
    """Bibo talks while a name is spoken ("AnimSpeed" 1) and rests otherwise; pictures pop when spoken."""
    bibo = {"parameters": {"AnimSpeed": {"float": 0}}, "entry": "Idle",
            "states": {"Idle": {"clip": "Idle"}, "Talk": {"clip": "Talk"}},
            "transitions": [{"from": "Idle", "to": "Talk", "float": ["AnimSpeed", ">", 0.5]},
                            {"from": "Talk", "to": "Idle", "float": ["AnimSpeed", "<", 0.5]}]}
    picture = {"parameters": {"image1": "trigger", "image2": "trigger"}, "entry": "Rest",
               "states": {"Rest": {"clip": "CardRest"}, "Pop": {"clip": "CardPop"}},
               "transitions": [{"from": "Any", "to": "Pop", "trigger": "image1"},
                               {"from": "Any", "to": "Pop", "trigger": "image2"},
                               {"from": "Pop", "to": "Rest", "exitTime": 1.0}]}
    for name, body in (("cards_bibo", bibo), ("card_picture", picture)):
        ms.write("assets/anim/%s.controller.json" % name, body)


def bars(centre_x):
    """Bars on both sides of Bibo, the low bands nearest to him: bar i alternates left and right."""
    children = []
    for i in range(BAR_COUNT):
        side = -1 if i % 2 == 0 else 1
        x = centre_x + side * (1.35 + (i // 2) * 0.36)
        bar = ms.sprite("Bar%d" % i, "sprites/stage/bar.svg", [round(x, 2), -4.85, 0], order=-50, scale=[0.2, 0.2, 1])
        bar["components"][0]["pivot"] = [0.5, 0]  # grows up from the floor
        children.append(bar)
    return {"name": "Bars", "children": children}


def base(controller, centre_x):
    """The card controller's object: Bibo, who speaks the cards, with the bars listening to his voice."""
    return {"name": "base", "position": [centre_x, BASE_POSITION[1], 0], "scale": [BIBO_SCALE, BIBO_SCALE, 1],
            "components": [{"type": "AudioSource"},
                           {"type": "Animator", "controller": "anim/cards_bibo.controller.json"},
                           controller,
                           {"type": "Equlaizer2", "audioSpectrumObjects": [ms.ref("Bars/Bar%d" % i) for i in range(BAR_COUNT)],
                            "heightMultiplier": 40, "numberOfSamples": 1024, "fftWindow": "BlackmanHarris",
                            "lerpTime": 0.35}],
            "children": ms.character_template()}


def common(background):
    return [ms.camera(background),
            {"name": "Orientation", "components": [{"type": "TryOrientation"}]},
            {"name": "Navigator", "components": [{"type": "LoadScene"}]},
            ms.sprite("Background", SPRITES + "background.svg", [0, 0, 0], order=-100)]


def back_button():
    return ms.button("Back", "sprites/ui/back_button.svg", [-860, 440], size=[120, 120],
                     on_click=[ms.bind("Navigator", "LoadScene.MainMenuScene")])


def card_picture(name, tag, sprite, x):
    return ms.sprite(name, sprite, [x, 1.0, 0], tag=tag, extra=[
        {"type": "BoxCollider2D", "size": [round(CARD_PX / ms.PPU * 0.94, 2)] * 2, "isTrigger": True},
        {"type": "Animator", "controller": "anim/card_picture.controller.json"}])


def deck_scene(name, cards, rtl, background):
    """cards: [(main sprite, companion sprite, main clip, companion clip)], card 0 first.

    Right-to-left decks put the letter on the right, step forward with the button on the left and are read
    right to left by the keyboard's focus."""
    main_x, side_x = (3.9, -3.9) if rtl else (-3.9, 3.9)
    next_x, prev_x = (-740, 740) if rtl else (740, -740)
    forward, backward = ("left", "right") if rtl else ("right", "left")
    next_sprite, prev_sprite = "next_button_" + forward, "previous_button_" + backward
    manager = {"type": "ManagerScene",
               "LetterImageList": [c[0] for c in cards], "AnimalImageList": [c[1] for c in cards],
               "LetterNameList": [c[2] for c in cards], "AnimalNameList": [c[3] for c in cards],
               "LetterImage": ms.ref("LetterImage"), "AnimalImage": ms.ref("AnimalImage"),
               "NextBtn": ms.ref("CardsUI/NextBtn"), "PreviousBtn": ms.ref("CardsUI/PreviousBtn"),
               "animImage1": ms.ref("LetterImage"), "animImage2": ms.ref("AnimalImage")}
    return {"name": name, "objects": common(background) + [
        card_picture("LetterImage", "Letter", cards[0][0], main_x),
        card_picture("AnimalImage", "Animal", cards[0][1], side_x),
        bars(0),
        base(manager, 0),
        {"name": "TouchCircle", "position": [0, 7, 0],
         "components": [{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True}, {"type": "TouchPoint"}]},
        {"name": "Touch", "components": [{"type": "TouchScript", "touchObj": ms.ref("TouchCircle")}]},
        ms.canvas("CardsUI", [
            back_button(),
            ms.button("NextBtn", SPRITES + next_sprite + ".svg", [next_x, -385], size=[190, 190],
                      on_click=[ms.bind("base", "ManagerScene.NextLetter")]),
            ms.button("PreviousBtn", SPRITES + prev_sprite + ".svg", [prev_x, -385], size=[190, 190],
                      on_click=[ms.bind("base", "ManagerScene.PrevLetter")])], order=10, right_to_left=rtl)]}


def en_letters():
    return [(SPRITES + decks.en_letter_id(i) + ".svg", SPRITES + decks.en_letter_id(i) + "_word.svg",
             AUDIO + decks.en_letter_id(i) + ".ogg", AUDIO + decks.en_letter_id(i) + "_word.ogg")
            for i in range(len(decks.EN_LETTERS))]


def ar_letters():
    return [(SPRITES + decks.ar_letter_id(i) + ".svg", SPRITES + decks.ar_letter_id(i) + "_word.svg",
             AUDIO + decks.ar_letter_id(i) + ".ogg", AUDIO + decks.ar_letter_id(i) + "_word.ogg")
            for i in range(len(decks.AR_LETTERS))]


def numbers(lang):
    ids = ["%s_number_%d" % (lang, n[0]) for n in decks.NUMBERS]
    return [(SPRITES + i + ".svg", SPRITES + i + "_count.svg", AUDIO + i + ".ogg", AUDIO + i + "_count.ogg")
            for i in ids]


def animal_scene():
    kinds = [kind for kind, _ in decks.ANIMALS]
    manager = {"type": "ManagerSceneAnimal",
               "AnimalImageList": [SPRITES + "animal_%s.svg" % k for k in kinds],
               "AnimalSoundList": [AUDIO + "animal_%s_sound.ogg" % k for k in kinds],
               "AnimalNameList": [AUDIO + "animal_%s_name.ogg" % k for k in kinds],
               "AnimalImage": ms.ref("AnimalImage")}
    tiles = []
    rows = [4, 4, 3, 3]
    index = 0
    for r, count in enumerate(rows):
        for c in range(count):
            x = 1.3 + c * 1.85 + (0.925 if count < 4 else 0)
            y = 3.2 - r * 1.85
            kind = kinds[index]
            tiles.append(ms.sprite("Animal%d" % index, SPRITES + "animal_%s_tile.svg" % kind, [round(x, 3), y, 0], order=5,
                                   extra=[{"type": "BoxCollider2D", "size": [1.5, 1.5], "isTrigger": True},
                                          {"type": "TouchPonitAnimal", "MyIndex": index}]))
            index += 1
    centre_x = -4.4
    return {"name": "Anima", "objects": common((0.85, 0.95, 0.8, 1)) + [
        ms.sprite("AnimalImage", manager["AnimalImageList"][0], [centre_x, 1.0, 0]),
        {"name": "Animals", "children": tiles},
        bars(centre_x),
        base(manager, centre_x),
        {"name": "TouchCircle", "tag": "touch", "position": [0, 7, 0],
         "components": [{"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True}]},
        {"name": "Touch", "components": [{"type": "TouchScriptAnimal", "touchObj": ms.ref("TouchCircle")}]},
        ms.canvas("CardsUI", [
            back_button(),
            ms.button("SayName", SPRITES + "say_name_button.svg", [-110, 200], size=[150, 150],
                      on_click=[ms.bind("base", "ManagerSceneAnimal.SpeakAnimalName1")]),
            ms.button("SaySound", SPRITES + "say_sound_button.svg", [-110, 20], size=[150, 150],
                      on_click=[ms.bind("base", "ManagerSceneAnimal.SpeakAnimalSound")])], order=10)]}


SCENES = ["En Alphabit", "Ar Alphabit", "EnNumber", "ArNumber", "Anima"]


def make():
    controllers()
    ms.write("scenes/En Alphabit.json", deck_scene("En Alphabit", en_letters(), False, (0.86, 0.95, 1, 1)))
    ms.write("scenes/Ar Alphabit.json", deck_scene("Ar Alphabit", ar_letters(), True, (1, 0.93, 0.86, 1)))
    ms.write("scenes/EnNumber.json", deck_scene("EnNumber", numbers("en"), False, (0.9, 1, 0.88, 1)))
    ms.write("scenes/ArNumber.json", deck_scene("ArNumber", numbers("ar"), True, (1, 0.9, 0.95, 1)))
    ms.write("scenes/Anima.json", animal_scene())
