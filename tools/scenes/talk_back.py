# SPDX-License-Identifier: MIT
"""The stage's talk-back mode: the controller's template, the mode switch and its buttons.

The stage opens in hold-to-talk; the ear button makes (then switches on and off) the talk-back
controller, and the record and song buttons switch it off before they use the microphone or the speakers.
"""
import scene_parts as ms



def talk_back_template(songs):
    # Its own source, at the high voice the hold-to-talk playback uses too.
    return {"name": "TalkBack", "tag": "GameController",
            "components": [{"type": "AudioSource", "pitch": 1.3},
                           {"type": "GameController", "songsList": songs}]}


def add(game, songs):
    ms.write("templates/talk_back.json", talk_back_template(songs))
    objects = game["objects"]
    objects.append({"name": "StageMode", "components": [
        {"type": "StageMode", "talkBackTemplate": "talk_back",
         "recButton": ms.ref("StageUI/StopSong"), "modeButton": ms.ref("StageUI/TalkBackButton"),
         "talkBackOnSprite": "sprites/ui/talk_back_on.svg", "talkBackOffSprite": "sprites/ui/talk_back_off.svg"}]})
    stage_ui = ms.find_object(objects, "StageUI")["children"]
    stage_ui.append(ms.button("TalkBackButton", "sprites/ui/talk_back_off.svg", [-620, -430], size=[150, 150],
                              on_click=[ms.bind("StageMode", "StageMode.ToggleMode")]))
    stage_ui.append(ms.button("StopSong", "sprites/shop/close_button.svg", [-400, -430], size=[120, 120],
                              active=False))
    hold = ms.bind("StageMode", "StageMode.UseHoldToTalk")
    record = ms.find_object(stage_ui, "RecordButton")["components"][1]
    record["onPress"] = [hold] + record["onPress"]
    songs_button = ms.find_object(stage_ui, "SongsButton")["components"][1]
    songs_button["onClick"] = [hold] + songs_button["onClick"]
