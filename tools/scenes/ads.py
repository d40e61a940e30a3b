# SPDX-License-Identifier: MIT
"""The house-advert overlay template, the promotions the house network serves (data/ads.json) and the
advert behaviours of each scene."""
import json
import os

from scene_parts import DATA, bind, button, canvas, find_object, image, out_folder, ref, text, write

BANNER = [640, 100]  # 320 by 50 network size units, 2 px each

CONFIG = json.load(open(os.path.join(DATA, "config.json")))


def store_page(promo):
    """The store page of the maker's other app number `promo` of the configuration."""
    return "%s?id=%s" % (CONFIG["storeDetailsPage"], CONFIG["promoPackage%d" % promo])


# Promotions, served in turn: Bibo's own songs and games open in the app; the maker's other apps open
# their store pages (behind the parental gate).
PROMOS = [
    {"title": "Sing and dance with Bibo!", "picture": "sprites/songs/song03.svg", "scene": "Game"},
    {"title": "Pop the balloons!", "picture": "sprites/ui/icon_balloon_pop.svg", "scene": "ExplodeBallon"},
    {"title": "Letters with Bibo", "picture": "sprites/ui/icon_en_letters.svg", "scene": "En Alphabit"},
    {"title": "Road Cross: cars and lanes", "picture": "sprites/ui/icon_road.svg", "url": store_page(1)},
    {"title": "Animal sounds", "picture": "sprites/ui/icon_animals.svg", "scene": "Anima"},
    {"title": "Balloon Party", "picture": "sprites/ui/icon_balloon_rise.svg", "url": store_page(2)},
]


def label(name, value, pos, size, order):
    t = text(name, value, pos, size)
    t["components"][0]["sortingOrder"] = order
    return t


def banner_strip(name):
    strip = button(name, "sprites/ads/banner.svg", [0, 490], size=BANNER, active=False, order=0)
    strip["children"] = [
        # The title keeps clear of the picture and the badge: the longest promotion fits at this size.
        image("Picture", None, [-258, 0], size=[76, 76], order=1),
        label("Title", "", [26, -2], 30, 2),
        label("Badge", "Ad", [282, 26], 18, 2),
    ]
    return strip


def overlay_template():
    dim = button("FullScreen", None, [0, 0], size=[2400, 2400], active=False, order=0)
    dim["components"][0]["color"] = [0.12, 0.1, 0.25, 0.85]
    # The rewarded adverts' video: Bibo dancing on a little stage to one of our songs, on its beat.
    clip = button("Clip", "sprites/ads/bibo_dance0.svg", [0, 40], size=[440, 360], active=False, order=3)
    clip["components"] += [{"type": "Animator", "controller": "anim/video_dance.controller.json"},
                           {"type": "AudioSource", "clip": "audio/songs/song11.ogg", "loop": False}]
    clip["children"] = [image("NoteLeft", "sprites/ads/video_note.svg", [-230, 60], size=[90, 110], order=3),
                        image("NoteRight", "sprites/ads/video_note.svg", [230, 60], size=[90, 110], order=3,
                              active=False)]
    dim["children"] = [
        image("Card", "sprites/ads/card.svg", [0, 0], size=[1100, 760], order=1),
        button("Picture", None, [0, 70], size=[400, 400], order=2),
        image("Stage", "sprites/ads/video_stage.svg", [0, 60], size=[900, 506], active=False, order=2),
        clip,
        label("Title", "", [0, -250], 60, 3),
        image("CountdownBadge", "sprites/ads/countdown.svg", [-560, 340], size=[120, 120], active=False, order=4),
        label("Countdown", "", [-560, 336], 56, 5),
        label("Badge", "Ad", [440, -300], 30, 3),
        button("Close", "sprites/ads/close.svg", [560, 340], size=[120, 120], order=4),
    ]
    root = canvas("AdOverlay", [banner_strip("TopBanner"), banner_strip("BottomBanner"), dim], order=1000)
    return root


SERVICE = {"name": "AdService", "components": [{"type": "AdmobAds"}]}
# scene name -> extra advert behaviours (the service goes everywhere; the first scene keeps it)
TRIGGERS = {
    "Game": ["ShowIntAdsAuto"],
    "MainMenu1": ["Hide_Bannar", "ShowIntAdsAuto", "GameManager"],
    "MainMenu2": ["Hide_Bannar", "ShowinterAd", "GameManager"],
}


# The timer's interstitial waits while one of these panels of the scene is open (and, on the stage, while
# the child talks with Bibo).
WAIT_WHILE_SHOWN = {
    "Game": ["ShopUI", "SongsUI", "ProfileUI", "CharacterShop/Content/Panel", "CoinUI/RewardPanel",
             "CoinUI/ConnectionPanel"],
}


def wire(scene_names):
    """Adds the service and the triggers to the generated scenes."""
    for name in scene_names:
        path = os.path.join(out_folder(), "scenes", name + ".json")
        scene = json.load(open(path))
        objects = scene["objects"]
        objects.append(dict(SERVICE))
        for behaviour in TRIGGERS.get(name, []):
            component = {"type": behaviour}
            if behaviour == "ShowIntAdsAuto" and name in WAIT_WHILE_SHOWN:
                component["waitWhileShown"] = [ref(path) for path in WAIT_WHILE_SHOWN[name]]
                component["stageMode"] = ref("StageMode")
            objects.append({"name": behaviour, "components": [component]})
        if "GameManager" in TRIGGERS.get(name, []):
            ui = find_object(objects, "UI")
            # a parent's corner: watch a video for coins, away from the menu grid
            ui["children"].append(button("WatchVideo", "sprites/ads/watch_video.svg", [860, -440], size=[120, 120],
                                         on_click=[bind("GameManager", "GameManager.showrewardedAd")]))
            # shown only while a video is ready, so the button never does nothing
            manager = find_object(objects, "GameManager")
            manager["components"].append({"type": "WatchVideoButton", "button": ref("UI/WatchVideo")})
        write("scenes/%s.json" % name, scene)


def make():
    scene_names = json.load(open(os.path.join(DATA, "build.json")))["scenes"]
    write("templates/ad_overlay.json", overlay_template())
    with open(os.path.join(out_folder(), "ads.json"), "w") as f:
        json.dump({"enabled": True, "fillRate": 1.0, "latencySeconds": 0.5, "noFillMessage": "No fill",
                   "videoSeconds": 15, "ads": PROMOS}, f, indent=1)
        f.write("\n")
    wire(scene_names)
