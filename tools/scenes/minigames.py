# SPDX-License-Identifier: MIT
"""Scenes and templates of the touch toys and games: balloon pop, spinners, bubble wrap, the road game,
rising balloons and fireworks. Called by make_scenes.py."""
import scene_parts as ms
from scene_parts import bind, button, camera, canvas, ref, sprite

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
        head.append(ms.music(music))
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


def turning_spinner():
    """A SpinSpinner's components: it turns, and hums while it turns."""
    return [{"type": "SpinSpinner"}, {"type": "AudioSource"},
            {"type": "SpinnerWhirr", "whirrSound": "audio/sfx/whirr.wav"}]


def spin_spinner_scene():
    shown = [sprite(name, GAMES + name + ".svg", [0, 0.2, 0], order=10, tag="Spinner", scale=[1.7, 1.7, 1],
                    extra=turning_spinner()) for name in SPINNERS]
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
               extra=turning_spinner()),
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


# --- the road game -----------------------------------------------------------------------------

LANE_X = [-2.8, 0.0, 2.8]
TRAFFIC = ["car_blue", "car_green", "car_purple", "car_orange"]
ROAD_SPEED = 6.0     # world units/s: the road under the child's car
TRAFFIC_SPEED = 4.0  # slower than the road: the traffic drives ahead more slowly and is caught up with
CAR_BOX = [1.25, 2.3]


def road_tile_template():
    return {"name": "Road", "components": [
        {"type": "SpriteRenderer", "sprite": GAMES + "road.svg", "sortingOrder": -100,
         # the tile reaches 1 unit above its point and 9.67 below, so the screen stays covered from the
         # moment a tile places the next one until it is removed under the screen
         "pivot": [0.5, 0.90625]},
        {"type": "MoveDown", "speed": ROAD_SPEED, "isBG": True, "BG": "road_tile"}]}


def traffic_template(name):
    return {"name": "Car", "tag": "Car", "components": [
        {"type": "SpriteRenderer", "sprite": GAMES + name + ".svg", "sortingOrder": 10},
        {"type": "BoxCollider2D", "size": CAR_BOX, "isTrigger": True},
        {"type": "MoveDown", "speed": TRAFFIC_SPEED}]}


def explosion_template():
    return {"name": "Explosion", "components": [
        {"type": "SpriteRenderer", "sprite": GAMES + "explosion1.svg", "sortingOrder": 50},
        {"type": "Animator", "controller": "anim/explosion.controller.json"},
        {"type": "DestroyMe"}]}


def car_race_scene():
    lanes = lambda name, y: {"name": name, "children": [{"name": "Lane%d" % k, "position": [x, y, 0]}
                                                        for k, x in enumerate(LANE_X)]}
    panel = {"name": "Panel", "children": [
        button("Cover", None, [0, 0], size=[1920, 1080], order=0),  # takes the touches meant for the road
        ms.image("Picture", GAMES + "road_panel.svg", [0, 40], order=1),
        button("Restart", GAMES + "refresh_button.svg", [-170, -110], size=[230, 230], order=2,
               on_click=[bind("Navigator", "LoadScene.RestartScene")]),
        button("Menu", "sprites/ui/menu_button.svg", [170, -110], size=[230, 230], order=2,
               on_click=[bind("Navigator", "LoadScene.Menu")])]}
    panel["children"][0]["components"][0]["color"] = [0.17, 0.14, 0.25, 0.45]
    return game_scene("CarRace", [
        {"template": "road_tile", "name": "Road", "position": [0, 0, 0]},
        lanes("Spawn Points", 7.5),
        lanes("Lanes", -3.2),
        {"name": "Car Spawner", "components": [
            {"type": "AudioSource"},
            {"type": "CarSpwaner", "carList": ["traffic_" + c for c in TRAFFIC],
             "spwanerPoints": [ref("Spawn Points/Lane%d" % k) for k in range(3)], "audioSource": ref("Car Spawner"),
             "effectSoundClip": "audio/sfx/crash.wav", "explotionAnim": "explosion",
             "restartPanel": ref("RestartUI/Panel")}]},
        sprite("Player", GAMES + "car_player.svg", [0, -3.2, 0], order=20, tag="Player",
               extra=[{"type": "BoxCollider2D", "size": CAR_BOX},
                      {"type": "CarController", "lanePos": [ref("Lanes/Lane%d" % k) for k in range(3)]}]),
        canvas("RestartUI", [panel], order=50),
    ], ui=[big_button("Left", "prev_button.svg", [-760, -330], "Player", "CarController.MoveLeft", 260),
           big_button("Right", "next_button.svg", [760, -330], "Player", "CarController.MoveRight", 260)],
        background=(0.17, 0.14, 0.25, 1), music="audio/songs/song05.ogg")


def road_start_menu_scene():
    return game_scene("CS_StartMenu", [sprite("Background", GAMES + "road_title.svg", [0, 0, 0], order=-100)],
                      ui=[button("Play", "sprites/ui/start_button.svg", [0, 230], size=[340, 340],
                                 on_click=[bind("Navigator", "LoadScene.CarRace")])], music=ms.MENU_MUSIC)


# --- rising balloons and fireworks --------------------------------------------------------------

def rise_balloon_template(colour):
    """A balloon that floats up (MoveUp) and bursts under a finger (TouchBalloon, which here does not sway)."""
    balloon = pop_balloon_template(colour)
    balloon["scale"] = [1.15, 1.15, 1]
    balloon["components"].insert(0, {"type": "MoveUp", "speed": 1.5})
    balloon["components"][-1].update({"speed": 0, "distMove": 0})
    return balloon


def balon_rise_scene():
    return game_scene("balonRise", [
        sprite("Background", GAMES + "sky.svg", [0, 0, 0], order=-100),
        # Waves of rising balloons: the next comes once every balloon has burst or flown away.
        {"name": "Balloon Spawner", "components": [{"type": "BallonSpawner", "xLimits": 7.2, "yLimitMin": -9.5,
                                                    "yLimitMax": -5.8, "numBallonNext": 5,
                                                    "ballonList": ["rise_balloon_%s" % c for c in BALLOON_COLOURS]}]},
    ], music="audio/songs/song01.ogg")


FIREWORKS = [("gold", "pink"), ("teal", "gold"), ("red", "blue"), ("green", "pink")]


def firework_template(outer, inner):
    def ring(name, spark, speed, count):
        return {"name": name, "components": [{
            "type": "ParticleSystem", "sprite": GAMES + "spark_%s.svg" % spark, "maxParticles": count,
            "emissionRate": count * 10, "duration": 0.1, "looping": False, "playOnAwake": True, "lifetime": 1.6,
            "startSpeed": speed, "spread": 360, "direction": 90, "gravity": 1.2, "startSize": 0.55,
            "sortingOrder": 30}]}
    return {"name": "Firework", "components": [{"type": "Animator", "controller": "anim/firework.controller.json"},
                                               {"type": "DestroyMe"}],
            "children": [ring("Outer", outer, 4.2, 36), ring("Inner", inner, 2.2, 20)]}


def exp_scene():
    return game_scene("ExpScene", [
        sprite("Background", GAMES + "night.svg", [0, 0, 0], order=-100),
        # A firework wherever a touch begins, anywhere on the screen.
        {"name": "Sky", "components": [
            {"type": "AudioSource"},
            {"type": "SpinnerSpwaner", "yMin": -5, "yMax": 5, "effectSound": "audio/sfx/boom.wav",
             "spinnerList": ["firework_%s_%s" % pair for pair in FIREWORKS]}]},
    ], background=(0.08, 0.06, 0.27, 1))


TEMPLATES = {"pop_balloon_%s" % c: (lambda c=c: pop_balloon_template(c)) for c in BALLOON_COLOURS}
TEMPLATES.update({"dropped_" + n: (lambda n=n: dropped_spinner_template(n)) for n in SPINNERS})
TEMPLATES["bubble"] = bubble_template
TEMPLATES.update({"traffic_" + n: (lambda n=n: traffic_template(n)) for n in TRAFFIC})
TEMPLATES["road_tile"] = road_tile_template
TEMPLATES["explosion"] = explosion_template
TEMPLATES.update({"rise_balloon_%s" % c: (lambda c=c: rise_balloon_template(c)) for c in BALLOON_COLOURS})
TEMPLATES.update({"firework_%s_%s" % p: (lambda p=p: firework_template(*p)) for p in FIREWORKS})
SCENES = {"ExplodeBallon": explode_ballon_scene, "Spin Spinner": spin_spinner_scene,
          "Spawn Spinner": spawn_spinner_scene, "fidget": fidget_scene, "CarRace": car_race_scene,
          "CS_StartMenu": road_start_menu_scene, "balonRise": balon_rise_scene, "ExpScene": exp_scene}


def make():
    for name, build in TEMPLATES.items():
        ms.write("templates/%s.json" % name, build())
    for name, build in SCENES.items():
        ms.write("scenes/%s.json" % name, build())
