"""Scenes and templates of the touch toys and games: balloon pop, spinners, bubble wrap, the road game,
rising balloons and fireworks. Called by make_scenes.py."""
import make_scenes as ms
from make_scenes import bind, button, camera, canvas, ref, sprite

BALLOON_COLOURS = ["red", "blue", "green", "yellow", "purple"]
POP_SCALE = 1.35  # the balloons a child pops are a third bigger than the stage's


def back_button(handler="LoadScene.Menu"):
    return button("Back", "sprites/ui/back_button.svg", [-840, 420], size=[150, 150],
                  on_click=[bind("Navigator", handler)])


def game_scene(name, objects, ui=(), background=(0.55, 0.8, 0.95, 1), music=None):
    """A toy's scene: camera, landscape, the navigator its buttons call, its objects and a back button."""
    head = [camera(background), {"name": "Orientation", "components": [{"type": "TryOrientation"}]},
            {"name": "Navigator", "components": [{"type": "LoadScene"}]}]
    if music:
        head.append({"name": "Music", "components": [{"type": "AudioSource", "clip": music, "loop": True,
                                                      "volume": 0.45}, {"type": "PlayMusic"}]})
    return {"name": name, "objects": head + objects + [canvas("UI", list(ui) + [back_button()], order=20)]}


# --- balloon pop ---------------------------------------------------------------------------------

def pop_balloon_template(colour):
    return {"name": "Balloon", "tag": "Balloon", "scale": [POP_SCALE, POP_SCALE, 1],
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/stage/balloon_%s.svg" % colour, "sortingOrder": 100},
                {"type": "CircleCollider2D", "radius": 0.62, "offset": [0, 0.3]},
                {"type": "Animator", "controller": "anim/pop_balloon_%s.controller.json" % colour},
                {"type": "AudioSource"},
                {"type": "TouchBalloon", "speed": 0.7, "distMove": 1.6, "effectSoundClip": "audio/sfx/pop.wav"}]}


def explode_ballon_scene():
    return game_scene("ExplodeBallon", [
        sprite("Background", "sprites/games/sky.svg", [0, 0, 0], order=-100),
        {"name": "Balloon Spawner", "components": [{"type": "BallonSpawner", "xLimits": 6.2, "yLimitMin": -2.4,
                                                    "yLimitMax": 2.6,
                                                    "ballonList": ["pop_balloon_%s" % c for c in BALLOON_COLOURS]}]},
    ], music="audio/songs/song03.ogg")


# --- spinners ------------------------------------------------------------------------------------

SPINNERS = ["spinner_red", "spinner_blue", "spinner_green", "spinner_flower", "spinner_pinwheel", "spinner_star",
            "spinner_ring"]
GAMES = "sprites/games/"


def big_button(name, icon, pos, target, handler, size=220):
    return button(name, GAMES + icon, pos, size=[size, size], on_click=[bind(target, handler)])


def spin_spinner_scene():
    shown = [sprite(name, GAMES + name + ".svg", [0, 0.2, 0], order=10, tag="Spinner", scale=[1.7, 1.7, 1],
                    extra=[{"type": "SpinSpinner"}]) for name in SPINNERS]
    for spinner in shown:
        spinner["active"] = False
    return game_scene("Spin Spinner", [
        sprite("Background", GAMES + "playroom.svg", [0, 0, 0], order=-100),
        {"name": "Spinners", "children": shown},
        {"name": "Chooser", "components": [{"type": "AudioSource"},
                                           {"type": "SpinStopSpinner", "i": 0, "effectSound": "audio/sfx/spin.wav",
                                            "spinnerList": [ref("Spinners/" + n) for n in SPINNERS]}]},
    ], ui=[big_button("Spin", "spin_button.svg", [-700, -300], "Chooser", "SpinStopSpinner.spinspinner", 260),
           big_button("Stop", "stop_button.svg", [700, -300], "Chooser", "SpinStopSpinner.stopspinner", 260),
           big_button("Change", "change_button.svg", [700, 150], "Chooser", "SpinStopSpinner.Change")])


def dropped_spinner_template(name):
    return {"name": "Spinner", "scale": [0.75, 0.75, 1],
            "components": [{"type": "SpriteRenderer", "sprite": GAMES + name + ".svg", "sortingOrder": 10},
                           {"type": "Rotations"}]}


def spawn_spinner_scene():
    return game_scene("Spawn Spinner", [
        sprite("Background", GAMES + "spin_floor.svg", [0, 0, 0], order=-100),
        {"name": "Spinner Field", "components": [
            {"type": "AudioSource"},
            {"type": "SpinnerSpwaner", "yMin": -4.3, "yMax": 3.4, "effectSound": "audio/sfx/drop.wav",
             "spinnerList": ["dropped_" + n for n in SPINNERS]}]},
    ], music="audio/songs/song07.ogg")


# --- the toy carousel and its bubble wrap ------------------------------------------------------

BUBBLE_STEP = 1.75  # world units between bubble centres: a bubble is 1.57 wide, a small fingertip fits


def bubble_template():
    return {"name": "Bubble", "components": [
        {"type": "SpriteRenderer", "sprite": GAMES + "bubble.svg", "sortingOrder": 10},
        {"type": "CircleCollider2D", "radius": 0.74},
        {"type": "AudioSource"},
        {"type": "BubbleSwipe", "pressedBubble": GAMES + "bubble_pressed.svg",
         "unPressedBubble": GAMES + "bubble.svg", "effectSound": "audio/sfx/bubble.wav"}]}


def bubble_rows(counts, y_top):
    """Rows of bubbles centred on x = 0, each row offset by half a step from the one above (honeycomb)."""
    out = []
    for row, count in enumerate(counts):
        for col in range(count):
            x = (col - (count - 1) / 2) * BUBBLE_STEP
            out.append({"template": "bubble", "name": "Bubble",
                        "position": [round(x, 3), round(y_top - row * BUBBLE_STEP * 0.9, 3), 0]})
    return out


def spinner_toy(name, picture):
    return {"name": name, "active": False, "children": [
        sprite("Spinner", GAMES + picture + ".svg", [0, 0.3, 0], order=10, scale=[1.6, 1.6, 1],
               extra=[{"type": "SpinSpinner"}]),
        canvas("Buttons", [
            button("Spin", GAMES + "spin_button.svg", [-560, -330], size=[230, 230],
                   on_click=[bind("Toys/" + name + "/Spinner", "SpinSpinner.Spin")]),
            button("Stop", GAMES + "stop_button.svg", [560, -330], size=[230, 230],
                   on_click=[bind("Toys/" + name + "/Spinner", "SpinSpinner.Stop")])], order=10)]}


def fidget_scene():
    toys = [
        {"name": "BubbleWrap", "active": False, "children": [
            sprite("Sheet", GAMES + "bubble_sheet.svg", [0, -0.1, 0], order=0)] + bubble_rows([7, 7, 7, 7], 2.4)},
        spinner_toy("Spinner", "spinner_red"),
        {"name": "Honeycomb", "active": False, "children": [
            sprite("Sheet", GAMES + "bubble_sheet_pink.svg", [0, -0.1, 0], order=0)] +
            bubble_rows([8, 7, 8, 7, 8], 3.1)},
        spinner_toy("Flower", "spinner_flower"),
    ]
    return game_scene("fidget", [
        sprite("Background", GAMES + "toybox.svg", [0, 0, 0], order=-100),
        {"name": "Toys", "children": toys},
        {"name": "Carousel", "components": [{"type": "FidgetManage",
                                             "fidgetList": [ref("Toys/" + t["name"]) for t in toys]}]},
    ], ui=[big_button("Previous", "prev_button.svg", [-860, -60], "Carousel", "FidgetManage.PrevFidge", 170),
           big_button("Next", "next_button.svg", [860, -60], "Carousel", "FidgetManage.NextFidge", 170),
           big_button("Refresh", "refresh_button.svg", [860, 420], "Carousel", "FidgetManage.Refresh", 150)])


TEMPLATES = {"pop_balloon_%s" % c: (lambda c=c: pop_balloon_template(c)) for c in BALLOON_COLOURS}
TEMPLATES.update({"dropped_" + n: (lambda n=n: dropped_spinner_template(n)) for n in SPINNERS})
TEMPLATES["bubble"] = bubble_template
SCENES = {"ExplodeBallon": explode_ballon_scene, "Spin Spinner": spin_spinner_scene,
          "Spawn Spinner": spawn_spinner_scene, "fidget": fidget_scene}


def make():
    for name, build in TEMPLATES.items():
        ms.write("templates/%s.json" % name, build())
    for name, build in SCENES.items():
        ms.write("scenes/%s.json" % name, build())
