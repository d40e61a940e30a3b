# SPDX-License-Identifier: MIT
"""The stage's coin wallet: balance, farming bar, reward offer and connection panels, coin particles, and
the coin keeper that the shops spend through. Its canvas sits above the shop so coins show while shopping."""
import characters
import scene_parts as ms

X = -400  # design px: top left, beside the menu button and clear of the shop panel


def add(game):
    objects = game["objects"]
    objects.append({"name": "CoinKeeper", "components": [{"type": "Game"}]})
    objects.append({"name": "CoinParticles", "position": [0, 3.4, 0], "components": [
        {"type": "ParticleSystem", "sprite": "sprites/shop/coin.svg", "maxParticles": 40, "emissionRate": 60,
         "lifetime": 1.2, "startSpeed": 4, "spread": 120, "direction": 90, "gravity": 9, "startSize": 0.45,
         "sortingOrder": 400, "playOnAwake": False, "emitterSize": [1.5, 0.1], "looping": False, "duration": 0.35}]})
    wallet = {"type": "CoinSystem",
              "addCoinButton": ms.ref("CoinUI/AddCoins"), "closeRewardPanalButton": ms.ref("CoinUI/RewardPanel/Close"),
              "watchVedioButton": ms.ref("CoinUI/RewardPanel/WatchVideo"),
              "openConnectionButton": ms.ref("CoinUI/Offline"),
              "closeConnectionButton": ms.ref("CoinUI/ConnectionPanel/Close"),
              "rewardPanal": ms.ref("CoinUI/RewardPanel"), "connectionPanal": ms.ref("CoinUI/ConnectionPanel"),
              "coinSlider": ms.ref("CoinUI/Farming"), "coinText": ms.ref("CoinUI/Balance"),
              "coinParticleSystem": ms.ref("CoinParticles"), "coinSound": "audio/sfx/coin.wav"}
    # An opaque track: balloons rising behind it do not show through. It only shows the coins to come.
    farming = ms.image("Farming", "sprites/ui/slider_track.svg", [X + 40, 400], size=[260, 24], order=1)
    farming["components"].append({"type": "Slider", "minValue": 0, "maxValue": 30, "value": 0,
                                  "fillSprite": "sprites/ui/slider_fill.svg", "interactable": False})
    balance = ms.text("Balance", "0", [X + 40, 474], 56)
    balance["components"][0]["sortingOrder"] = 3
    objects.append(ms.canvas("CoinUI", [
        ms.image("Bar", "sprites/shop/coin_bar.svg", [X, 470], size=[380, 110], order=1),
        balance,
        farming,
        ms.button("AddCoins", "sprites/shop/add_coins_button.svg", [X + 225, 470], size=[100, 100], order=2),
        ms.button("Offline", "sprites/shop/offline_button.svg", [X - 235, 470], size=[90, 90], order=2, active=False),
        # Each panel lies on a dim cover: the stage behind takes no touches, and a tap beside the panel
        # closes it.
        {"name": "RewardPanel", "active": False, "children": [
            characters.cover(ms.bind("CoinUI", "CoinSystem.CloseRewardPanal")),
            ms.button("Panel", "sprites/shop/reward_panel.svg", [0, 0], size=[820, 520], order=10),
            ms.button("WatchVideo", "sprites/shop/watch_video_button.svg", [0, -150], size=[170, 170], order=11),
            ms.button("Close", "sprites/shop/close_button.svg", [370, 220], size=[100, 100], order=11)]},
        {"name": "ConnectionPanel", "active": False, "children": [
            characters.cover(ms.bind("CoinUI", "CoinSystem.CloseConnectionPanal")),
            ms.button("Panel", "sprites/shop/connection_panel.svg", [0, 0], size=[820, 520], order=10),
            ms.button("Close", "sprites/shop/close_button.svg", [370, 220], size=[100, 100], order=11)]}],
        order=38, extra=[{"type": "AudioSource"}, wallet]))
