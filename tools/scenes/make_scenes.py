#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the scene and template files of data/ (start screen, stage, menus, and through the modules beside it the cards, toys and games).

The scenes are data; their repeated parts (buttons, canvases, the character rig) are built by
scene_parts.py, which every scene module imports and which imports none of them. Run it after
changing the rig or the menus:  python3 tools/scenes/make_scenes.py
(or  python3 tools/scenes/make_scenes.py OUT_DIR  to write the files below another folder).
"""
import os
import sys

import shops
import talk_back
import wallet
import characters

import minigames
import shell

import cards
import leave
import rest
from scene_parts import bind, button, camera, canvas, image, music, ref, set_out_folder, sprite, write
from scene_parts import MENU_MUSIC, character_template

def balloon_template(colour):
    return {"name": "Ballon", "tag": "Ballon",
            "components": [
                # Behind the character (100 and up), the hearts (300) in front of both.
                {"type": "SpriteRenderer", "sprite": "sprites/stage/balloon_%s.svg" % colour, "sortingOrder": 60},
                {"type": "CircleCollider2D", "radius": 0.6, "offset": [0, 0.3]},
                {"type": "Animator", "controller": "anim/balloon_%s.controller.json" % colour},
                {"type": "MoveUp", "speed": 1.6}]}


def song_entry_template():
    return {"name": "SongEntry", "scale": [0.7, 0.7, 1],
            "components": [{"type": "Image", "sprite": "sprites/ui/list_entry.svg"}, {"type": "ClosePanel", "closeButton": "CloseSongs"}],
            "children": [
                image("Picture", None, [0, 20], size=[180, 180], order=1),
                # The whole card is the button; choosing a song closes the list so the dance shows.
                button("Play", "sprites/ui/song_card_play.svg", [0, 0], size=[220, 260],
                       on_click=[bind("", "ClosePanel.Close")]),
                image("Mark", "sprites/ui/playing_mark.svg", [0, 20], active=False, order=2)]}


# --- scenes ------------------------------------------------------------------------------------

def start_scene():
    return {"name": "Start", "objects": [
        camera((0.98, 0.86, 0.55, 1)),
        {"name": "Orientation", "components": [{"type": "TryOrientation"}]},
        music(MENU_MUSIC),
        {"name": "Manager", "components": [{"type": "SceenManager", "startButton": ref("UI/StartButton"),
                                            "loadingText": ref("UI/Loading"),
                                            "permissionImage": ref("UI/Permission")}]},
        canvas("UI", [
            image("Background", "sprites/ui/start_background.svg", [0, 0], size=[1920, 1080]),
            image("Logo", "sprites/ui/logo.svg", [0, 300], size=[760, 270], order=1),
            # Bibo peeks over a bush beside the hills, bobbing while the screen waits.
            # (The clip moves the face about its spot.)
            {"name": "PeekSpot", "position": [660, -420, 0], "children": [
                {"name": "Peek",
                 "components": [{"type": "Image", "sprite": "sprites/ui/peeking_bibo.svg", "size": [360, 300],
                                 "sortingOrder": 1},
                                {"type": "Animator", "controller": "anim/peek.controller.json"}]}]},
            button("StartButton", "sprites/ui/start_button.svg", [0, -200],
                   on_click=[bind("Manager", "SceenManager.LoadPermission")]),
            # Below the logo, which stays whole; the picture matches the device.
            {"name": "Permission", "active": False,
             "components": [{"type": "MicPicture", "withMic": ref("UI/Permission/PermissionPanel"),
                             "withoutMic": ref("UI/Permission/NoMicPanel")}],
             "children": [
                image("PermissionPanel", "sprites/ui/permission_panel.svg", [0, -60], size=[560, 364], order=2),
                image("NoMicPanel", "sprites/ui/permission_panel_no_mic.svg", [0, -60], size=[560, 364], order=2,
                      active=False),
                button("GoButton", "sprites/ui/start_button.svg", [0, -370],
                       on_click=[bind("Manager", "SceenManager.GoToGame")], size=[170, 170])]},
            # A spinning-free loading picture: Bibo's face where the button was.
            image("Loading", "sprites/ui/peeking_bibo.svg", [0, -200], size=[300, 250], active=False, order=2)])]}


def game_scene(song_count):
    songs = ["audio/songs/song%02d.ogg" % i for i in range(song_count)]
    bars = ["Bars/Bar%d" % i for i in range(16)]
    rv = {"type": "RecordVoice", "helpPanal": ref("StageUI/HelpPanel"), "canvas": ref("StageUI"),
          "panel": ref("HintUI/HintPanel"), "shopButton": ref("StageUI/ShopButton"),
          "recButton": ref("StageUI/RecordButton"), "image1": ref("HintUI/HintPanel/NoMic"),
          "image2": ref("HintUI/HintPanel/Mic"), "handAnim": ref("HintUI/HintPanel/HandSpot/Hand"),
          "touchCircle": ref("TouchCircle"), "songsList": songs}
    particles = lambda name, spr, pos, direction, gravity, rate: {
        "name": name, "position": pos,
        "components": [{"type": "ParticleSystem", "sprite": spr, "maxParticles": 120, "emissionRate": rate,
                        "lifetime": 3.5, "startSpeed": 2.5, "spread": 50, "direction": direction,
                        "gravity": gravity, "startSize": 0.45, "sortingOrder": 300, "playOnAwake": False,
                        "emitterSize": [14, 0.2], "looping": True, "duration": 6}]}
    return {"name": "Game", "objects": [
        camera(),
        {"name": "Orientation", "components": [{"type": "TryOrientation"}]},
        sprite("Background", "sprites/stage/background.svg", [0, 0], order=-100),
        {"name": "base", "tag": "Player", "position": [0, -3.3, 0],
         "components": [{"type": "AudioSource"},
                        {"type": "Animator", "controller": "anim/character.controller.json"},
                        rv, {"type": "LoadScene"},
                        # The bars read the spectrum of the source that plays the voice and the songs.
                        {"type": "Equlaizer", "audioSpectrumObjects": [ref(b) for b in bars],
                         "heightMultiplier": 40, "numberOfSamples": 1024, "fftWindow": "BlackmanHarris",
                         "lerpTime": 0.35}],
         "children": character_template()},
        {"name": "Bars", "position": [0, 0, 0],
         # Footlights along the stage's front edge, in the gaps between the buttons; at their largest
         # (1.5) they still end above the screen's bottom edge.
         "children": [sprite("Bar%d" % i, "sprites/stage/sound_light.svg",
                             [-4.4 + i * 0.44 if i < 8 else 3.0 + (i - 8) * 0.44, -4.55, 0],
                             order=-50, scale=[0.6, 0.6, 1]) for i in range(16)]},
        sprite("Heart", "sprites/stage/heart_object.svg", [-5.6, -1.2, 0], order=10, tag="Heart",
               extra=[{"type": "BoxCollider2D", "size": [1.6, 1.5]}]),
        sprite("Ice", "sprites/stage/ice_object.svg", [5.6, -1.2, 0], order=10, tag="Ice",
               extra=[{"type": "BoxCollider2D", "size": [1.6, 1.7]}]),
        sprite("Fanos", "sprites/stage/fanos.svg", [7.4, 2.5, 0], order=10, tag="Fanos",
               extra=[{"type": "BoxCollider2D", "size": [1.2, 1.8]}]),
        particles("Hearts", "sprites/stage/heart_particle.svg", [0, -5.2, 0], 90, -0.3, 25),
        particles("Snow1", "sprites/stage/snowflake.svg", [-4, 5.4, 0], 270, 0.2, 18),
        particles("Snow2", "sprites/stage/snowflake.svg", [4, 5.4, 0], 270, 0.2, 18),
        {"name": "Ballon Spawner", "components": [{"type": "BallonSpwaner", "minX": -7.5, "maxX": 7.5,
                                                   "ballonList": ["balloon_%s" % c for c in COLOURS]}]},
        {"name": "TouchProbe", "position": [-14, 3, 0],
         "components": [{"type": "AudioSource"},
                        {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": True},
                        {"type": "TouchParticle", "heartParticle": ref("Hearts"), "snow1": ref("Snow1"),
                         "snow2": ref("Snow2"), "animtime": 0.35,
                         "effectsClip": ["audio/sfx/heart.wav", "audio/sfx/snow.wav", "audio/sfx/pop.wav"]}]},
        {"name": "TouchCircle", "active": False},
        canvas("StageUI", [
            # Below the character's feet.
            button("RecordButton", "sprites/ui/record_button.svg", [0, -448], size=[180, 180],
                   pressed="sprites/ui/record_button_pressed.svg",
                   on_press=[bind("base", "RecordVoice.RecordButtonDown")],
                   on_release=[bind("base", "RecordVoice.PlayButtonUp")]),
            button("ReplayButton", "sprites/ui/play_button.svg", [210, -450], size=[120, 120],
                   on_click=[bind("base", "RecordVoice.RepeatRecorder")]),
            button("SongsButton", "sprites/ui/songs_button.svg", [-840, -430], size=[150, 150],
                   on_click=[bind("SongsUI", "ToggleObject.Toggle")]),
            # Shown while a song of the list plays (SongStop on the canvas), where talk-back's stop shows.
            button("StopListSong", "sprites/ui/stop_song_button.svg", [-400, -430], size=[120, 120], active=False,
                   on_click=[bind("StageUI", "SongStop.StopSong")]),
            button("MenuButton", "sprites/ui/menu_button.svg", [-840, 430], size=[130, 130],
                   on_click=[bind("base", "LoadScene.MainMenuScene")]),
            button("ShopButton", "sprites/ui/shop_button.svg", [840, 430], size=[130, 130], active=False),
            button("HelpPanel", "sprites/ui/help_panel.svg", [470, 200], size=[480, 320], order=5)],
               order=10, active=False, extra=[{"type": "FadeIn", "duration": 0.4},
                                              {"type": "SongStop", "stopButton": ref("StageUI/StopListSong")}]),
        canvas("SongsUI", [
            # Dims the stage behind the list; a button without handlers, so touches stop here.
            {"name": "Dim", "components": [{"type": "Image", "color": [0.12, 0.08, 0.22, 0.55], "size": [1920, 1080],
                                            "sortingOrder": -1}, {"type": "Button"}]},
            # The panel carries a button without handlers: touches on it do not reach the stage behind.
            button("Panel", "sprites/ui/panel.svg", [0, 40], size=[1640, 640], order=0),
            {"name": "Content", "position": [-680, 165, 0],
             "components": [{"type": "GridLayout", "cellSize": [170, 250], "columns": 9}]},
            {"name": "List", "components": [{"type": "SongList", "ItemTemplate": "song_entry",
                                             "ShopScrollView": ref("SongsUI/Content"),
                                             "SongItemsList": [{"songImage": "sprites/songs/song%02d.svg" % i}
                                                               for i in range(song_count)]}]},
            button("CloseSongs", "sprites/ui/back_button.svg", [790, 330], size=[100, 100],
                   on_click=[bind("SongsUI", "ToggleObject.Toggle")])],
               order=40, active=False, extra=[{"type": "ToggleObject"}]),  # above the hint
        canvas("HintUI", [
            {"name": "HintPanel", "active": False, "children": [
                image("NoMic", "sprites/ui/hint_no_mic.svg", [-560, 170], active=False, order=6),
                image("Mic", "sprites/ui/hint_mic.svg", [-560, 170], active=False, order=6),
                # The hand's clip moves it up and down around this spot, just above the record button.
                {"name": "HandSpot", "position": [70, -368, 0], "children": [
                    {"name": "Hand", "active": False,
                     "components": [{"type": "Image", "sprite": "sprites/ui/hand.svg", "sortingOrder": 7},
                                    {"type": "Animator", "controller": "anim/hand.controller.json"}]}]}]}],
               order=30, extra=[{"type": "FadeIn", "duration": 0.4}]),
        # The hint comes and goes with the stage's buttons it points at: it arrives with them and is not
        # left over the wardrobe, which hides them.
        {"name": "HintShown", "components": [{"type": "ShowInScene", "scene": "Game", "alongside": "StageUI",
                                              "content": ref("HintUI")}]},
        {"name": "Starter", "components": [{"type": "CallOnStart",
                                            "call": bind("base", "RecordVoice.StartGame")}]}]}


# Tiles that open another menu rather than an activity: drawn on a fanned stack of cards.
MENU_HANDLERS = {"Menu", "MainMenuScene"}


def menu_scene(name, entries, back):
    """A menu: its own calm background, tiles in two even rows centred on the screen, a back button to
    the menu or the stage that leads here (`back`, a LoadScene handler)."""
    cols = (len(entries) + 1) // 2
    tiles = []
    for i, (icon, handler) in enumerate(entries):
        row = i // cols
        in_row = min(cols, len(entries) - row * cols)
        x = (i % cols - (in_row - 1) / 2) * 360
        y = 170 - row * 380
        if handler in MENU_HANDLERS:
            tiles.append(image(handler + "Stack", "sprites/ui/menu_tile_stack.svg", [x, y], size=[340, 340], order=9))
        tiles.append(button(handler, "sprites/ui/%s.svg" % icon, [x, y], size=[260, 260],
                            on_click=[bind("Navigator", "LoadScene." + handler)]))
    return {"name": name, "objects": [
        camera((0.86, 0.95, 0.93, 1)),
        {"name": "Orientation", "components": [{"type": "TryOrientation"}]},
        {"name": "Navigator", "components": [{"type": "LoadScene"}]},
        music(MENU_MUSIC),
        canvas("UI", [image("Background", "sprites/ui/menu_background.svg", [0, 0], size=[1920, 1080])] + tiles +
               [button("Back", "sprites/ui/back_button.svg", [-860, 440], size=[120, 120],
                       on_click=[bind("Navigator", "LoadScene." + back)])])]}


COLOURS = ["red", "blue", "green", "yellow", "purple"]

MENU1 = [("icon_en_letters", "EnAlfaScene"), ("icon_ar_letters", "ArAlfaScene"), ("icon_en_numbers", "EnNumScene"),
         ("icon_ar_numbers", "ArNumScene"), ("icon_animals", "animalScene"), ("icon_stage", "GameScene"),
         ("icon_more_games", "Menu"), ("icon_road", "installGameScene")]
MENU2 = [("icon_balloon_rise", "BallonRise"), ("icon_balloon_pop", "ExplodeBallon"), ("icon_explosion", "Explosion"),
         ("icon_fidget", "Fidget"), ("icon_spin_spinner", "SpinSpinner"), ("icon_spawn_spinner", "SpwanSpinner"),
         ("icon_road", "RoadCrossGame"), ("icon_car_race", "CarRace"), ("icon_stage", "GameScene"),
         ("icon_en_letters", "MainMenuScene")]


def main():
    song_count = 17
    for c in COLOURS:
        write("templates/balloon_%s.json" % c, balloon_template(c))
    write("templates/song_entry.json", song_entry_template())
    leave.make()
    rest.make()
    write("scenes/Start.json", start_scene())
    game = game_scene(song_count)
    shops.dress(game)
    wallet.add(game)
    characters.add(game)
    talk_back.add(game, ["audio/songs/song%02d.ogg" % i for i in range(song_count)])
    write("scenes/Game.json", game)
    write("scenes/MainMenu1.json", menu_scene("MainMenu1", MENU1, "GameScene"))
    write("scenes/MainMenu2.json", menu_scene("MainMenu2", MENU2, "MainMenuScene"))
    minigames.make()
    cards.make()
    shell.make()
    import ads  # after the scenes exist: it adds the advert behaviours to them
    ads.make()


if __name__ == "__main__":
    if len(sys.argv) > 2:
        sys.exit("usage: make_scenes.py [OUT_DIR]")
    if len(sys.argv) == 2:
        set_out_folder(os.path.abspath(sys.argv[1]))
    main()
