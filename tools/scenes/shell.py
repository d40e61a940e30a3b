# SPDX-License-Identifier: MIT
"""The rating dialog, the parental gate, the parents' corner with its links and the pieces of the shell
that other scenes carry (the play counter, the timed rating dialog, the share button). Called by
make_scenes.py after the scenes are written: it adds its objects to them."""
import json
import os

import scene_parts as ms

S = "sprites/shell/"
COVERS_BANNERS = {"type": "CoversBanners"}  # no banner over a panel that is open
READING_ORDER = {"type": "RightToLeftLayout"}  # mirrored in a right-to-left language
DIM = {"type": "Image", "color": [0.12, 0.08, 0.22, 0.6], "size": [1920, 1080], "sortingOrder": 0}
WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def label(name, value, pos, size):
    """A text drawn above the panels and keys of this module."""
    t = ms.text(name, value, pos, size)
    t["components"][0]["sortingOrder"] = 3
    return t


def dim():
    # A button without handlers over the whole screen: touches stop here instead of reaching the scene.
    return {"name": "Dim", "components": [dict(DIM), {"type": "Button"}]}


def rate_menu_template():
    return {"name": "RateMenu", "components": [{"type": "Canvas", "sortingOrder": 60},
                                               {"type": "RateMenu", "sliderStar": ms.ref("Stars")},
                                               COVERS_BANNERS, READING_ORDER],
            "children": [
                dim(),
                ms.image("Panel", S + "rate_panel.svg", [0, 0], size=[1100, 720], order=1),
                label("Title", "Do you like Bibo?", [0, 230], 72),
                {"name": "Stars", "position": [0, 60, 0],
                 "components": [{"type": "Image", "sprite": S + "stars_empty.svg", "size": [900, 180],
                                 "sortingOrder": 2},
                                {"type": "Slider", "minValue": 0, "maxValue": 5, "step": 0.1, "value": 0,
                                 "fillSprite": S + "stars_full.svg"}]},
                ms.button("RateButton", S + "rate_button.svg", [-170, -200], size=[190, 190],
                       on_click=[ms.bind("", "RateMenu.Rate")]),
                ms.button("FeedbackButton", S + "feedback_button.svg", [170, -200], size=[190, 190],
                       on_click=[ms.bind("", "RateMenu.Feedback")]),
                ms.button("CloseButton", S + "close_button.svg", [500, 310], size=[120, 120],
                       on_click=[ms.bind("", "RateMenu.Close")])]}


def parental_gate_template():
    keys = []
    for d in range(1, 10):
        x, y = -190 + ((d - 1) % 3) * 190, 40 - ((d - 1) // 3) * 170
        key = ms.button("Key%d" % d, S + "key.svg", [x, y], size=[150, 150], order=2,
                     on_click=[ms.bind("", "ParentalGate.Key", d)])
        key["children"] = [label("Digit", str(d), [0, 0], 84)]
        keys.append(key)
    return {"name": "ParentalGate", "components": [{"type": "Canvas", "sortingOrder": 90},
                                                   {"type": "ParentalGate", "question": ms.ref("Question"),
                                                    "keypad": ms.ref("Keypad")},
                                                   COVERS_BANNERS],
            "children": [dim(), ms.image("Panel", S + "gate_panel.svg", [0, 0], size=[1300, 900], order=1),
                         label("Question", "", [0, 330], 56),
                         {"name": "Keypad", "children": keys},
                         ms.button("Cancel", S + "close_button.svg", [590, 390], size=[120, 120], order=2,
                                   on_click=[ms.bind("", "ParentalGate.Cancel")])]}


def share_sheet_template():
    """The desktop's share sheet: the platform finds the four buttons by name."""
    choices = [("SaveButton", "save_button", "Save to Pictures"), ("EmailButton", "feedback_button", "Email"),
               ("CopyButton", "copy_button", "Copy"), ("CancelButton", "close_button", "Cancel")]
    children = [dim(), ms.image("Panel", S + "sheet_panel.svg", [0, 0], size=[1400, 640], order=1),
                label("Title", "Share the picture", [0, 220], 64)]
    for i, (name, art, words) in enumerate(choices):
        x = -480 + i * 320
        children.append(ms.button(name, S + art + ".svg", [x, -10], size=[220, 220], order=2))
        children.append(label(name + "Label", words, [x, -170], 40))
    return {"name": "ShareSheet", "components": [{"type": "Canvas", "sortingOrder": 80}, COVERS_BANNERS, READING_ORDER],
            "children": children}


# Where the camera's picture lands: inside the sheet's top left corner, clear of its title and buttons.
PREVIEW_TO, PREVIEW_SCALE = [-505, 200], 0.15


def camera_flash_template():
    """The camera's answer: the shutter, a white flash over the screen, and the picture in a white frame
    shrinking onto the share sheet (above it), where it stays while the sheet is open."""
    flash = ms.image("Flash", None, [0, 0], size=[1920, 1080], order=3)
    preview = ms.image("Preview", None, [0, 0], size=[2000, 1160], order=1)
    preview["children"] = [ms.image("Picture", None, [0, 0], size=[1920, 1080], order=2)]
    return {"name": "CameraFlash",
            "components": [{"type": "Canvas", "sortingOrder": 85},
                           {"type": "AudioSource", "clip": "audio/sfx/shutter.wav"},
                           {"type": "CameraFlash", "flash": ms.ref("Flash"), "preview": ms.ref("Preview"),
                            "picture": ms.ref("Preview/Picture"), "previewTo": PREVIEW_TO,
                            "previewScale": PREVIEW_SCALE}],
            "children": [preview, flash]}


def share_result_template():
    """What became of the picture, a moment in the middle of the screen: a tick, or a cross."""
    return {"name": "ShareResult",
            "components": [{"type": "Canvas", "sortingOrder": 86},
                           {"type": "ShareResultBadge", "done": ms.ref("Done"), "failed": ms.ref("Failed")}],
            "children": [ms.image("Done", S + "share_done.svg", [0, 0], size=[320, 320], active=False, order=1),
                         ms.image("Failed", S + "share_failed.svg", [0, 0], size=[320, 320], active=False, order=1)]}


LOCK = S + "lock_badge.svg"
PAGE = "ParentsUI/SettingsPage/"


def lock_badge(pos):
    """The padlock beside a setting the system settings fix."""
    return ms.image("Lock", LOCK, pos, size=[64, 64], active=False, order=4)


def setting_switch(name, setting, text, y):
    """An on/off switch of the grown-ups' corner for one setting, with its label and its lock."""
    s = ms.button(name, S + "switch_off.svg", [-700, y], size=[160, 80], order=2,
                  on_click=[ms.bind(PAGE + name, "SettingSwitch.Toggle")])
    s["components"].append({"type": "SettingSwitch", "setting": setting, "onSprite": S + "switch_on.svg",
                            "offSprite": S + "switch_off.svg", "lockBadge": ms.ref(PAGE + name + "/Lock")})
    s["children"] = [lock_badge([-120, 0])]
    return [s, label(name + "Label", text, [-370, y], 36)]


def volume_slider(name, y):
    """A volume slider of the grown-ups' corner: its picture is the track the pointer drags along, with a
    knob at the volume."""
    return {"name": name, "position": [560, y, 0],
            "components": [{"type": "Image", "sprite": "sprites/ui/slider_track.svg", "size": [360, 44],
                            "sortingOrder": 2},
                           {"type": "Slider", "minValue": 0, "maxValue": 1, "step": 0.1, "value": 1,
                            "fillSprite": "sprites/ui/slider_fill.svg", "handleSprite": "sprites/ui/slider_knob.svg"}]}


def tab_button(name, icon, text, x, page):
    b = ms.button(name, S + ("tab_on.svg" if page == 0 else "tab_off.svg"), [x, 300], size=[440, 110], order=2,
                  on_click=[ms.bind("ParentsUI", "TabPages.Show", page)])
    b["children"] = [ms.image("Icon", S + icon, [-160, 0], size=[80, 80], order=3),
                     label("Label", text, [40, 0], 40)]
    return b


def settings_page():
    rows = [("GateSwitch", "parental-gate", "Ask grown-ups first"), ("AdvertsSwitch", "adverts", "Adverts"),
            ("MuteSwitch", "mute", "Silence"), ("MicSwitch", "microphone", "Microphone"),
            ("RatingSwitch", "rating-prompt", "Ask for a rating"), ("FullscreenSwitch", "fullscreen", "Start fullscreen"),
            ("KioskSwitch", "kiosk", "Kiosk mode")]
    children = []
    for i, (name, setting, text) in enumerate(rows):
        children += setting_switch(name, setting, text, 190 - i * 92)
    children += [
        label("MusicLabel", "Music", [190, 190], 36), volume_slider("MusicVolume", 190),
        ms.image("MusicLock", LOCK, [790, 190], size=[64, 64], active=False, order=4),
        label("SoundLabel", "Sounds", [190, 98], 36), volume_slider("SoundVolume", 98),
        ms.image("SoundLock", LOCK, [790, 98], size=[64, 64], active=False, order=4),
        label("PlayTimeLabel", "Play time a day", [450, -10], 36),
        ms.button("LessTime", S + "minus_button.svg", [300, -110], size=[110, 110], order=2,
                  on_click=[ms.bind("ParentsUI/SettingsPage/PlayTime", "PlayTimeSetting.Less")]),
        label("PlayTimeValue", "", [450, -110], 40),
        ms.button("MoreTime", S + "plus_button.svg", [600, -110], size=[110, 110], order=2,
                  on_click=[ms.bind("ParentsUI/SettingsPage/PlayTime", "PlayTimeSetting.More")]),
        ms.image("PlayTimeLock", LOCK, [720, -110], size=[64, 64], active=False, order=4),
        {"name": "PlayTime", "components": [{"type": "PlayTimeSetting",
                                             "value": ms.ref("ParentsUI/SettingsPage/PlayTimeValue"),
                                             "less": ms.ref("ParentsUI/SettingsPage/LessTime"),
                                             "more": ms.ref("ParentsUI/SettingsPage/MoreTime"),
                                             "lockBadge": ms.ref("ParentsUI/SettingsPage/PlayTimeLock")}]},
        label("Notice", "", [450, -300], 28)]
    return {"name": "SettingsPage", "children": children}


def store_tile(n):
    """The picture of the maker's other app number `n`, drawn as a store page (tools/art/store_tiles.py)."""
    config = json.load(open(os.path.join(ms.DATA, "config.json")))
    return S + "store_%s.svg" % config["promoPackage%d" % n].split(".")[-1]


def apps_page():
    promos = []
    for i in range(14):
        x, y = -630 + (i % 7) * 210, -90 - (i // 7) * 200
        promos.append(ms.button("Promo%d" % (i + 1), store_tile(i + 1), [x, y], size=[170, 170], order=2,
                                on_click=[ms.bind("ParentsUI", "FacebookAndURL.installPromo%d" % (i + 1))]))
    return {"name": "AppsPage", "active": False, "children": [
        ms.button("GroupButton", S + "group_button.svg", [-560, 170], size=[150, 150], order=2,
                  on_click=[ms.bind("ParentsUI", "FacebookAndURL.FaceBookGroup")]),
        label("GroupLabel", "Our group", [-340, 170], 40),
        ms.button("ChannelButton", S + "channel_button.svg", [60, 170], size=[150, 150], order=2,
                  on_click=[ms.bind("ParentsUI", "FacebookAndURL.YouTubeChannel")]),
        label("ChannelLabel", "Our videos", [280, 170], 40),
        label("PromoLabel", "Our other apps, in the app store", [0, 40], 40)] + promos}


def parents_corner():
    """The grown-ups' corner of the first menu: two pages, the settings and the maker's pages and apps."""
    return ms.canvas("ParentsUI", [
        dim(),
        ms.image("Panel", S + "parents_panel.svg", [0, 0], size=[1700, 940], order=1),
        label("Title", "For grown-ups", [0, 400], 56),
        tab_button("SettingsTab", "gear_icon.svg", "Settings", -240, 0),
        tab_button("AppsTab", "apps_icon.svg", "Pages and apps", 240, 1),
        settings_page(), apps_page(),
        ms.button("CloseParents", S + "close_button.svg", [790, 410], size=[120, 120], order=2,
                  on_click=[ms.bind("ParentsUI", "GrownUpsCorner.Close")])],
        order=50, active=False, extra=[
            {"type": "GrownUpsCorner", "notice": ms.ref("ParentsUI/SettingsPage/Notice")}, {"type": "GateVisit"},
            {"type": "TabPages", "pages": [ms.ref("ParentsUI/SettingsPage"), ms.ref("ParentsUI/AppsPage")],
             "tabs": [ms.ref("ParentsUI/SettingsTab"), ms.ref("ParentsUI/AppsTab")],
             "onSprite": S + "tab_on.svg", "offSprite": S + "tab_off.svg"},
            {"type": "FacebookAndURL"}, COVERS_BANNERS, READING_ORDER,
            {"type": "SoundVolumes", "musicSlider": ms.ref("ParentsUI/SettingsPage/MusicVolume"),
             "soundSlider": ms.ref("ParentsUI/SettingsPage/SoundVolume"),
             "musicLock": ms.ref("ParentsUI/SettingsPage/MusicLock"),
             "soundLock": ms.ref("ParentsUI/SettingsPage/SoundLock")}])


def scene(name):
    """A scene as make_scenes.py has just written it."""
    return json.load(open(os.path.join(ms.out_folder(), "scenes", name + ".json")))


def make():
    # Every scene counts the day's play time against the grown-ups' limit.
    for name in json.load(open(os.path.join(ms.DATA, "build.json")))["scenes"]:
        s = scene(name)
        s["objects"].append({"name": "Play Clock", "components": [{"type": "PlayClock"}]})
        ms.write("scenes/%s.json" % name, s)

    ms.write("templates/rate_menu.json", rate_menu_template())
    ms.write("templates/parental_gate.json", parental_gate_template())
    ms.write("templates/share_sheet.json", share_sheet_template())
    ms.write("templates/camera_flash.json", camera_flash_template())
    ms.write("templates/share_result.json", share_result_template())

    # The stage: the share button beside the record controls.
    game = scene("Game")
    ms.find_object(game["objects"], "StageUI")["children"].append(
        ms.button("ShareButton", S + "share_button.svg", [840, -430], size=[140, 140],
                  on_click=[ms.bind("StageUI/ShareButton", "ShareButton.ClickShareButton")]))
    ms.find_object(ms.find_object(game["objects"], "StageUI")["children"], "ShareButton")["components"].append(
        {"type": "ShareButton", "flashTemplate": "camera_flash", "resultTemplate": "share_result"})
    # With the microphone turned off by a grown-up, its buttons and hints give way to a picture that says so.
    ms.find_object(game["objects"], "StageUI")["children"].append(
        ms.image("MicOff", S + "mic_off.svg", [0, -440], size=[180, 180], active=False, order=4))
    game["objects"].append({"name": "Microphone Off", "components": [{"type": "MicrophoneOff", "hide": [
        ms.ref("StageUI/RecordButton"), ms.ref("StageUI/ReplayButton"), ms.ref("StageUI/TalkBackButton"),
        ms.ref("StageUI/HelpPanel"),
        ms.ref("HintUI/HintPanel")], "picture": ms.ref("StageUI/MicOff")}]})
    ms.write("scenes/Game.json", game)

    # Every fifth launch asks for a rating over the start screen.
    start = scene("Start")
    start["objects"].append({"name": "Rate Counter", "components": [{"type": "RateMenuCreation",
                                                                     "RateMenu": "rate_menu"}]})
    # The adverts are preloaded at launch; a rating dialog shows after a minute and every 255 s (no
    # interstitial is shown here, so the preload replaces none on screen).
    start["objects"].append({"template": "rate_menu", "name": "RateDialog", "active": False})
    start["objects"].append({"name": "Advert Loader",
                             "components": [{"type": "loadADS", "rateMenu": ms.ref("RateDialog")}]})
    ms.write("scenes/Start.json", start)

    menu = scene("MainMenu1")
    # The menu's store tile opens the first promotion's store page: it looks like that, not like a game.
    ms.find_object(ms.find_object(menu["objects"], "UI")["children"], "installGameScene")["components"][0]["sprite"] = \
        store_tile(1)
    ms.find_object(menu["objects"], "UI")["children"].append(
        ms.button("ParentsButton", S + "parents_button.svg", [860, 440], size=[120, 120],
               on_click=[ms.bind("ParentsUI", "GrownUpsCorner.Open")]))
    menu["objects"].append(parents_corner())
    ms.write("scenes/MainMenu1.json", menu)
