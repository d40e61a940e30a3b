#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Remakes the README's example voice (docs/examples/hello.wav, espeak-ng and sox) and its pictures
(docs/*.png) with the built app's headless runner, so they show the app as it is now.

    python3 tools/docs/make_docs.py [BUILD_DIR]     (default: build)
"""
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DOCS = os.path.join(ROOT, "docs")


def voice():
    # A child-sized sentence at the microphone's usual 16 kHz, mono. The headless microphone hears the file
    # from the start of the run, so the sentence waits 2 s for the example script's press of the button.
    raw = os.path.join(DOCS, "examples", "hello_raw.wav")
    subprocess.run(["espeak-ng", "-v", "en", "-s", "140", "-w", raw, "Hello Bibo! Can you dance?"], check=True)
    subprocess.run(["sox", "-D", raw, "-r", "16000", "-c", "1", "-b", "16", os.path.join(DOCS, "examples", "hello.wav"),
                    "pad", "2"],
                   check=True)
    os.remove(raw)


def picture(bibo, scene, seconds, at, name, script=None, mic=None):
    args = [bibo, "--headless", "--scene", scene, "--seconds", str(seconds),
            "--screenshot", "%s:%s" % (at, os.path.join(DOCS, name))]
    if script:
        args += ["--input", os.path.join(DOCS, script)]
    if mic:
        args += ["--mic", os.path.join(DOCS, mic)]
    subprocess.run(args, check=True, cwd=ROOT)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    bibo = os.path.join(build, "bibo")
    voice()
    picture(bibo, "Game", 5, 4.5, "stage.png", script="screenshot.jsonl")
    picture(bibo, "Start", 3, 2.5, "start.png")
    picture(bibo, "MainMenu1", 1, 0.5, "menu.png")


if __name__ == "__main__":
    main()
