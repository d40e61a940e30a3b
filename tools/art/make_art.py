#!/usr/bin/python3
"""Writes every sprite, rig.json and animation clip under data/assets/ from the drawing scripts here."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import anims  # noqa: E402
import character  # noqa: E402
import icons  # noqa: E402
import song_pictures  # noqa: E402
import stage  # noqa: E402
import ui  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets"))


def main():
    character.make(ASSETS)
    stage.make(ASSETS)
    anims.make(ASSETS)
    ui.make(ASSETS)
    icons.make(ASSETS)
    song_pictures.make(ASSETS)


if __name__ == "__main__":
    main()
