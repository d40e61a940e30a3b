#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes every sprite, rig.json and animation clip under data/assets/ from the drawing scripts here."""
import os

import ads
import anims
import cards
import character
import icons
import minigames
import shell
import screens
import song_pictures
import shop_ui
import talk_back
import wardrobe
import stage
import store_tiles
import ui

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets"))


def main():
    character.make(ASSETS)
    stage.make(ASSETS)
    anims.make(ASSETS)
    ui.make(ASSETS)
    icons.make(ASSETS)
    song_pictures.make(ASSETS)
    ads.make(ASSETS)
    minigames.make(ASSETS)
    wardrobe.make(ASSETS)
    shop_ui.make(ASSETS)
    talk_back.make(ASSETS)
    shell.make(ASSETS)
    store_tiles.make(ASSETS)
    cards.make(ASSETS)
    screens.make(ASSETS)


if __name__ == "__main__":
    main()
