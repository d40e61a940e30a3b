# SPDX-License-Identifier: MIT
"""The stage's wardrobe: accessories on the character, the shop canvas with its four tabs and shops.

Called by make_scenes.py, which passes the stage scene in to be dressed.
"""
import scene_parts as ms


art = ms.load_art("wardrobe")  # the drawing script knows each category's canvas and pivot

# category -> (anchor in the rig, object prefix, shop class, tab icon item)
CATEGORIES = [
    ("hat", "Body/Head/HatAnchor", "Hat", "HatShop"),
    ("glasses", "Body/Head/GlassesAnchor", "Glasses", "GlassesShop"),
    ("hair", "Body/Head/HairAnchor", "Hair", "HairShop"),
    ("scarf", "Body/ScarfAnchor", "Scarf", "ScarfShop"),
]
ORDER = {"hat": 190, "glasses": 180, "hair": 170, "scarf": 145}  # the anchors' drawing orders in the rig
# Prices for a child who earns 10 coins every 31 s online and 50 for a video: the first items of each
# shop cost one farming cycle, the grandest a few videos.
PRICES = {
    "hat": [10, 20, 20, 30, 30, 40, 50, 60, 60, 80, 100, 120],
    "glasses": [10, 20, 30, 30, 40, 50, 60, 80],
    "hair": [10, 20, 30, 40, 50, 60, 80],
    "scarf": [10, 10, 20, 20, 30, 30, 40, 40, 50, 60, 80, 100],
}
SHOP_X = 600  # design px: the shop panel stands to the right of the character


def count(category):
    return len(art.CATEGORIES[category])


def sprite_path(category, i):
    return "sprites/wardrobe/" + art.sprite_name(category, i)


def accessory_objects(category, prefix):
    w, h = art.ANCHORS[category]["size"]
    px, py = art.ANCHORS[category]["pivot"]
    return [{"name": "%s%d" % (prefix, i), "active": False,
             "components": [{"type": "SpriteRenderer", "sprite": sprite_path(category, i),
                             "sortingOrder": ORDER[category], "pivot": [round(px / w, 4), round(1 - py / h, 4)]}]}
            for i in range(count(category))]


def find_child(node, path):
    for name in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == name)
    return node


def dress_character(base):
    """Hangs every accessory, hidden, under its anchor; returns the lists' object paths per category."""
    lists = {}
    for category, anchor, prefix, _ in CATEGORIES:
        node = find_child(base, anchor)
        node["children"] = node.get("children", []) + accessory_objects(category, prefix)
        lists[category] = ["base/%s/%s%d" % (anchor, prefix, i) for i in range(count(category))]
    return lists


def item_template():
    """One shop entry; the shops find its parts by child index: picture, price, buy button, in-use mark,
    and the cheer of a purchase (its sound, and stars that burst over the picture)."""
    price = {"name": "Price", "position": [0, -58, 0], "children": [
        ms.text("Value", "0", [22, 0], 36), ms.image("Coin", "sprites/shop/coin.svg", [-38, 0], size=[44, 44], order=4)]}
    price["children"][0]["components"][0]["sortingOrder"] = 4
    buy = ms.button("Buy", "sprites/shop/buy_button.svg", [0, -108], size=[176, 62], order=4)
    label = ms.text("Label", "BUY", [0, 4], 26, color=[1, 1, 1, 1])
    label["components"][0]["sortingOrder"] = 5
    buy["children"] = [label]
    return {"name": "ShopEntry", "scale": [0.74, 0.74, 1],
            "components": [{"type": "Image", "sprite": "sprites/shop/shop_entry.svg", "sortingOrder": 2}],
            "children": [
                ms.button("Picture", None, [0, 42], size=[150, 122], order=3),
                price, buy,
                ms.image("Mark", "sprites/shop/in_use_mark.svg", [66, 98], active=False, size=[64, 64], order=6),
                {"name": "Sparkle", "position": [0, 42],
                 "components": [{"type": "Animator", "controller": "anim/sparkle.controller.json"},
                                {"type": "AudioSource", "clip": "audio/sfx/cheer.wav"}],
                 "children": [dict(ms.image("Stars", "sprites/shop/sparkle.svg", [0, 0], size=[240, 240], order=7),
                                   scale=[0, 0, 1])]}]}


def shop_items(category, prefix):
    return [{"Image": sprite_path(category, i), "AvatarName": "%sItem%d" % (prefix, i),
             "AvatarName1": "%sItem%dInUse" % (prefix, i), "Price": price}
            for i, price in enumerate(PRICES[category])]


def shop_canvas():
    tabs = []
    shops = []
    for i, (category, _, prefix, shop_class) in enumerate(CATEGORIES):
        x = SHOP_X - 195 + i * 140
        tab = ms.button(prefix + "Tab", "sprites/shop/tab.svg", [x, 435], size=[132, 100], order=3)
        tab["children"] = [ms.image("Icon", sprite_path(category, 0), [0, 0], size=[108, 86], order=4)]
        tabs.append(tab)
        shop = {"type": shop_class, "ShopItemsList": shop_items(category, prefix),
                "NoCoinsAnim": ms.ref("ShopUI/NoCoins"), "ItemTemplate": "shop_item",
                "rewardedPanal": ms.ref("CoinUI/RewardPanel"), "ShopScrollView": ms.ref("ShopUI/%s/Content" % shop_class),
                "selectButton": ms.ref("ShopUI/%s/SelectButton" % shop_class),
                "NoneButton": ms.ref("ShopUI/%s/NoneButton" % shop_class)}
        shops.append({"name": shop_class, "active": i == 0, "position": [SHOP_X, 0, 0], "components": [shop],
                      "children": [
            {"name": "Content", "position": [-210, 285, 0],
             "components": [{"type": "GridLayout", "cellSize": [210, 200], "columns": 3}]},
            ms.button("SelectButton", "sprites/shop/select_button.svg", [130, -450], size=[240, 80], active=False,
                      order=3),
            ms.button("NoneButton", "sprites/shop/none_button.svg", [-130, -450], size=[240, 80], order=3)]})
    return ms.canvas("ShopUI", [
        # A button without handlers: touches on the panel do not reach the stage behind it.
        ms.button("Panel", "sprites/ui/panel.svg", [SHOP_X, -10], size=[710, 1050], order=0)] + tabs + shops + [
        # Below the top advert strip (y 440 and up, x within 320 of the middle), so a tap on it never opens an advert.
        ms.button("CloseShop", "sprites/shop/close_button.svg", [SHOP_X - 370, 380], size=[100, 100], order=5,
                  on_click=[ms.bind("OpenCloseShop", "OpenShop.CloseShop")]),
        {"name": "NoCoins", "position": [SHOP_X, 0, 0],
         "components": [{"type": "Animator", "controller": "anim/no_coins.controller.json"}],
         "children": [ms.image("Face", "sprites/shop/no_coins.svg", [0, 0], size=[260, 260], order=20)]},
        {"name": "Tabs", "components": [dict(
            [("type", "ShopButtons")] +
            [(c, ms.ref("ShopUI/%sTab" % p)) for c, _, p, _ in CATEGORIES] +
            [(c + "Shop", ms.ref("ShopUI/" + s)) for c, _, _, s in CATEGORIES])]}],
        order=35, active=False)  # above the hint, below the song list


def dress(game):
    """Adds the wardrobe to the stage scene `game` (built by make_scenes.game_scene)."""
    find_object = ms.find_object
    ms.write("templates/shop_item.json", item_template())
    objects = game["objects"]
    base = find_object(objects, "base")
    lists = dress_character(base)
    base["components"].append({"type": "SetShopItems", "hatList": [ms.ref(p) for p in lists["hat"]],
                               "glassesList": [ms.ref(p) for p in lists["glasses"]],
                               "hairList": [ms.ref(p) for p in lists["hair"]],
                               "scarfList": [ms.ref(p) for p in lists["scarf"]]})
    objects.append({"name": "OpenCloseShop", "components": [
        {"type": "OpenShop", "shopCanvas": ms.ref("ShopUI"), "uICanvas": ms.ref("StageUI"),
         "songCanvas": ms.ref("SongsUI")}]})
    objects.append(shop_canvas())

    stage_ui = find_object(objects, "StageUI")["children"]
    find_object(stage_ui, "ShopButton")["components"][1]["onClick"] = [ms.bind("OpenCloseShop", "OpenShop.OpenShop1")]
    find_object(stage_ui, "SongsButton")["components"][1]["onClick"] = [
        ms.bind("OpenCloseShop", "OpenShop.OpenSongList")]
    songs_ui = find_object(objects, "SongsUI")["children"]
    find_object(songs_ui, "CloseSongs")["components"][1]["onClick"] = [ms.bind("OpenCloseShop", "OpenShop.CloseShop")]
