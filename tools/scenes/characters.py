# SPDX-License-Identifier: MIT
"""The character shop (kept across scene loads, shown on the stage only), the profile of bought
characters, and the stage character wearing the chosen look. Called by make_scenes.py with the stage."""
import scene_parts as ms


LOOKS = ["Bibo", "Rosy", "Mint", "Sunny", "Grape", "Choco"]  # tools/art/character.py draws them
PRICES = [0, 100, 150, 200, 250, 300]  # Bibo is everyone's first friend; the others take a few videos


def look_folder(i):
    return "sprites/character/" if i == 0 else "sprites/characters/%s/" % LOOKS[i].lower()


def portrait(i):
    return "sprites/characters/portrait%d.svg" % i


def cover(close):
    """A dim screen behind a panel: the stage's buttons around the panel cannot open another panel over
    or under it, and a tap beside the panel closes it."""
    c = ms.button("Cover", None, [0, 0], size=[1920, 1080], order=-1, on_click=[close])
    c["components"][0]["color"] = [0.17, 0.14, 0.25, 0.45]
    return c


def character_shop():
    items = [{"Image": portrait(i), "AvatarName": name, "AvatarName1": name + "InUse", "Price": PRICES[i],
              "NoInList": i, "isUsed": 1 if i == 0 else 0} for i, name in enumerate(LOOKS)]
    panel = {"name": "Panel", "active": False, "children": [
        cover(ms.bind("CharacterShop", "Shop.CloseShop")),
        # Its top stays below the coin bar, which is drawn above this canvas so coins can be got while shopping.
        ms.button("Background", "sprites/ui/panel.svg", [0, -45], size=[1100, 860], order=0),
        {"name": "Content", "position": [-300, 190, 0],
         "components": [{"type": "GridLayout", "cellSize": [300, 300], "columns": 3}]},
        ms.button("SelectButton", "sprites/shop/select_button.svg", [0, -400], size=[270, 90], active=False, order=3),
        ms.button("Close", "sprites/shop/close_button.svg", [520, 375], size=[110, 110], order=5,
                  on_click=[ms.bind("CharacterShop", "Shop.CloseShop")]),
        {"name": "NoCoins", "components": [{"type": "Animator", "controller": "anim/no_coins.controller.json"}],
         "children": [ms.image("Face", "sprites/shop/no_coins.svg", [0, 0], size=[260, 260], order=20)]}]}
    content = {"name": "Content", "children": [
        ms.button("FriendsButton", "sprites/shop/friends_button.svg", [-840, 250], size=[130, 130],
                  on_click=[ms.bind("CharacterShop", "Shop.OpenShop")]),
        panel]}
    shop = {"type": "Shop", "ShopItemsList": items, "NoCoinsAnim": ms.ref("CharacterShop/Content/Panel/NoCoins"),
            "ItemTemplate": "shop_item", "ShopScrollView": ms.ref("CharacterShop/Content/Panel/Content"),
            "ShopPanel": ms.ref("CharacterShop/Content/Panel"),
            "selectButton": ms.ref("CharacterShop/Content/Panel/SelectButton"),
            "shopButton": ms.ref("CharacterShop/Content/FriendsButton")}
    return ms.canvas("CharacterShop", [content], order=37,
                     extra=[shop, {"type": "ShowInScene", "scene": "Game", "alongside": "StageUI",
                                   "content": ms.ref("CharacterShop/Content")}])


def avatar_template():
    entry = ms.button("AvatarEntry", "sprites/shop/avatar_entry.svg", [0, 0], size=[150, 150], order=2)
    entry["children"] = [ms.image("Picture", None, [0, 0], size=[132, 125], order=3)]
    return entry


def profile():
    name = ms.text("Name", "", [0, -60], 64)
    name["components"][0]["sortingOrder"] = 3
    ui = ms.canvas("ProfileUI", [
        cover(ms.bind("ProfileUI", "ToggleObject.Toggle")),
        ms.button("Background", "sprites/ui/panel.svg", [0, -20], size=[1100, 900], order=0),
        ms.image("Current", None, [0, 170], size=[300, 280], order=2),
        name,
        # Six friends in one row inside the panel's frame (its inner edge is about 505 px from the middle).
        {"name": "Avatars", "position": [-412.5, -250, 0],
         "components": [{"type": "GridLayout", "cellSize": [165, 165], "columns": 6}]},
        ms.button("Close", "sprites/shop/close_button.svg", [520, 400], size=[110, 110], order=5,
                  on_click=[ms.bind("ProfileUI", "ToggleObject.Toggle")])],
        order=39, active=False, extra=[{"type": "ToggleObject"}])
    keeper = {"name": "Profile", "components": [{
        "type": "Profile", "AvatarUITemplate": "avatar_entry", "AvatarsScrollView": ms.ref("ProfileUI/Avatars"),
        "ActiveAvatarColor": [1, 0.82, 0.25, 1], "DefaultAvatarColor": [1, 1, 1, 1],
        "CurrentAvatar": ms.ref("ProfileUI/Current"), "CurrentAvatarName": ms.ref("ProfileUI/Name")}]}
    return ui, keeper


def add(game):
    ms.write("templates/avatar_entry.json", avatar_template())
    objects = game["objects"]
    base = ms.find_object(objects, "base")
    base["components"].append({"type": "ChosenCharacter", "looks": [look_folder(i) for i in range(len(LOOKS))]})
    # The shop comes before the profile: the profile reads the shop's list when it starts.
    objects.append(character_shop())
    ui, keeper = profile()
    objects += [ui, keeper]
    stage_ui = ms.find_object(objects, "StageUI")["children"]
    stage_ui.append(ms.button("ProfileButton", "sprites/shop/profile_button.svg", [-840, 90], size=[130, 130],
                              on_click=[ms.bind("Profile", "Profile.Refresh"), ms.bind("ProfileUI", "ToggleObject.Toggle")]))
