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


TEMPLATES = {"pop_balloon_%s" % c: (lambda c=c: pop_balloon_template(c)) for c in BALLOON_COLOURS}
SCENES = {"ExplodeBallon": explode_ballon_scene}


def make():
    for name, build in TEMPLATES.items():
        ms.write("templates/%s.json" % name, build())
    for name, build in SCENES.items():
        ms.write("scenes/%s.json" % name, build())
