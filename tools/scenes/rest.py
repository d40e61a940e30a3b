# SPDX-License-Identifier: MIT
"""The resting scene the day's play-time limit ends on: Bibo yawns, waves and sleeps on a cloud under the
moon; the padlock at the top right asks a grown-up, who allows more play. Called by make_scenes.py."""
import scene_parts as ms


def controller():
    """Yawn, then wave goodbye, then sleep for as long as the scene lasts; "Asleep" skips to sleeping
    (a launch that opens resting) and a touch makes him stir for a moment."""
    return {
        "parameters": {"Asleep": "trigger", "Stir": "trigger"},
        "entry": "Yawn",
        "states": {"Yawn": {"clip": "Yawn"}, "Bye": {"clip": "Bye"}, "Sleep": {"clip": "Sleep"},
                   "Stir": {"clip": "Stir"}},
        "transitions": [
            {"from": "Yawn", "to": "Bye", "exitTime": 1.0},
            {"from": "Bye", "to": "Sleep", "exitTime": 1.0},
            {"from": "Any", "to": "Sleep", "trigger": "Asleep"},
            {"from": "Sleep", "to": "Stir", "trigger": "Stir"},
            {"from": "Stir", "to": "Sleep", "exitTime": 1.0},
        ]}


def rest_scene():
    return {"name": "Rest", "objects": [
        ms.camera((0.08, 0.08, 0.28, 1)),
        {"name": "Orientation", "components": [{"type": "TryOrientation"}]},
        ms.sprite("Background", "sprites/shell/rest_background.svg", [0, 0], order=-100),
        {"name": "Bibo", "position": [0, -3.2, 0], "scale": [0.9, 0.9, 1],
         "components": [{"type": "Animator", "controller": "anim/rest.controller.json"}],
         "children": ms.character_template()},
        {"name": "Rest", "components": [{"type": "RestScreen", "bibo": ms.ref("Bibo")}]},
        ms.canvas("UI", [
            ms.button("GrownUpsButton", "sprites/shell/parents_button.svg", [860, 440], size=[120, 120],
                      on_click=[ms.bind("Rest", "RestScreen.AskGrownUp")]),
            ms.text("GrownUpsLabel", "Grown-ups: more play time", [580, 440], 30, color=[0.9, 0.92, 1, 1])],
            order=10)]}


def make():
    ms.write("assets/anim/rest.controller.json", controller())
    ms.write("scenes/Rest.json", rest_scene())
