#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""How well a speech recogniser that has never heard these clips understands the English card clips.

Each clip is given to CMU PocketSphinx (Debian's pocketsphinx with its en-us model) with a grammar that
allows exactly the English texts of all cards, so the recogniser must pick which card it heard, the way a
child tells "bee" from "pee". A clip is understood when the text picked is its own.

Debian packages: pocketsphinx, pocketsphinx-en-us, sox, python3-numpy.
  /usr/bin/python3 tools/cards/recognise_speech.py [FOLDER]    # default data/assets/audio/cards
  /usr/bin/python3 tools/cards/recognise_speech.py --raw        # the synthesiser's own output, untouched
Each clip is heard over five faint noises; it is understood when most of them hear it right. Prints the
clips heard wrong at least once, then per set and in all the clips understood and the hearings right.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import make_speech

MODEL = "/usr/share/pocketsphinx/model/en-us"
# Letter names as they are said, so that "ay" is not also heard as "eye" and "are" not as "er".
LETTER_PHONES = {
    "ay": "EY", "bee": "B IY", "see": "S IY", "dee": "D IY", "ee": "IY", "eff": "EH F", "jee": "JH IY",
    "aych": "EY CH", "eye": "AY", "jay": "JH EY", "kay": "K EY", "el": "EH L", "em": "EH M", "en": "EH N",
    "oh": "OW", "pee": "P IY", "cue": "K Y UW", "are": "AA R", "ess": "EH S", "tee": "T IY", "you": "Y UW",
    "vee": "V IY", "double": "D AH B AH L", "ex": "EH K S", "why": "W AY", "zee": "Z IY",
}
SPELLING = {"yo-yo": "yoyo"}
NOISES = 5  # a clip is understood when most of these hear it right


def words(text):
    return [SPELLING.get(w, w) for w in re.findall(r"[a-z'-]+", text.lower())]


def english_clips():
    return [(text, name) for language, text, name in make_speech.clips() if language == "en"]


def write_model(folder, texts):
    """The grammar of all card texts and a dictionary of their words."""
    cmudict = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict")) as f:
        for line in f:
            head, _, phones = line.strip().partition(" ")
            cmudict.setdefault(re.sub(r"\(\d+\)$", "", head), []).append(phones)
    vocabulary = sorted({w for t in texts for w in words(t)})
    with open(os.path.join(folder, "cards.dict"), "w") as f:
        for w in vocabulary:
            for i, phones in enumerate([LETTER_PHONES[w]] if w in LETTER_PHONES else cmudict[w]):
                f.write("%s%s %s\n" % (w, "(%d)" % (i + 1) if i else "", phones))
    phrases = sorted({" ".join(words(t)) for t in texts})
    with open(os.path.join(folder, "cards.gram"), "w") as f:
        f.write("#JSGF V1.0;\ngrammar cards;\npublic <card> = %s;\n" % " | ".join(phrases))


def recognise(folder, wav, seed):
    """The card text the recogniser picks for a clip ("" when it hears none)."""
    # The recogniser's model is 16 kHz. It hears each clip with a little room around it, over a faint
    # steady noise as from a speaker in a quiet room (-60 dBFS): digital silence upsets its normalisation,
    # and which noise it hears sways its choice between close words, so each clip is heard over several.
    raw = subprocess.run(["sox", wav, "-t", "f32", "-r", "16000", "-c", "1", "-", "pad", "0.3", "0.3"],
                         check=True, capture_output=True).stdout
    x = np.frombuffer(raw, dtype=np.float32).astype(np.float64)
    x = x + np.random.default_rng(seed).standard_normal(len(x)) * 10 ** (-60 / 20)
    clip = "%s.%d.16k.wav" % (wav, seed)
    with wave.open(clip, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(16000)
        w.writeframes(np.round(np.clip(x, -1, 1) * 32767).astype(np.int16).tobytes())
    out = subprocess.run(["pocketsphinx_continuous", "-hmm", os.path.join(MODEL, "en-us"),
                          "-dict", os.path.join(folder, "cards.dict"), "-jsgf", os.path.join(folder, "cards.gram"),
                          "-infile", clip, "-logfn", "/dev/null"], check=True, capture_output=True, text=True)
    return " ".join(out.stdout.split())


def hearings(folder, wav):
    """What the recogniser picks for a clip over each of the noises."""
    return [recognise(folder, wav, seed) for seed in range(1, NOISES + 1)]


def raw_clip(folder, text, name):
    """The synthesiser's own output for a clip's text, as make_speech.py asks for it, before any tidying."""
    wav = os.path.join(folder, name + ".raw.wav")
    make_speech.synthesise_english(text, wav)
    return wav


def report(results):
    """Prints the clips not understood, then per set and in all: clips understood, and hearings right."""
    sets = {}
    for text, name, heard in results:
        if name.endswith(("_word", "_count", "_name")):
            kind = re.sub(r"^(\w+?)_.*_(\w+)$", r"\1_\2", name)
        else:
            kind = re.sub(r"_[a-z0-9]+$", "", name)
        right = sum(h == " ".join(words(text)) for h in heard)
        understood = 2 * right > len(heard)
        tally = sets.setdefault(kind, [0, 0, 0, 0])
        tally[0] += understood
        tally[1] += 1
        tally[2] += right
        tally[3] += len(heard)
        if right < len(heard):
            print("%-24s says %-14r heard %s" % (name, text, ", ".join(repr(h) for h in heard if h != " ".join(words(text)))))
    print("%-16s %-18s %s" % ("set", "clips understood", "hearings right"))
    for kind, (ok, total, right, heard) in sorted(sets.items()) + [("all", [sum(v[i] for v in sets.values())
                                                                                for i in range(4)])]:
        print("%-16s %2d of %2d           %3d of %3d (%.0f%%)" % (kind, ok, total, right, heard, 100.0 * right / heard))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=make_speech.OUT)
    parser.add_argument("--raw", action="store_true", help="measure the synthesiser's untrimmed output instead")
    args = parser.parse_args()
    clips = english_clips()
    with tempfile.TemporaryDirectory() as tmp:
        write_model(tmp, [t for t, _ in clips])

        def one(clip):
            text, name = clip
            wav = raw_clip(tmp, text, name) if args.raw else os.path.join(tmp, name + ".wav")
            if not args.raw:
                subprocess.run(["sox", os.path.join(args.folder, name + ".ogg"), wav], check=True)
            return text, name, hearings(tmp, wav)

        with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            report(list(pool.map(one, clips)))


if __name__ == "__main__":
    sys.exit(main())
