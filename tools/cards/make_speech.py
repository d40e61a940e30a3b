#!/usr/bin/python3
"""Speaks every card name and synthesizes the animals' own sounds into data/assets/audio/cards/.

English: festival with the us-slt HTS voice; Arabic: espeak-ng's Arabic voice. Each clip is slowed a
little for young listeners (tempo, pitch kept), trimmed of silence, normalised to one loudness and
written as mono 22.05 kHz Ogg Vorbis. The animal sounds are made from a buzzing source shaped by vowel
resonances (and noise), seeded, so every run writes the same sounds.

Debian packages: festival, festvox-us-slt-hts, espeak-ng, sox, vorbis-tools, python3-numpy.
  /usr/bin/python3 tools/cards/make_speech.py
"""
import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np

import decks

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets", "audio", "cards"))
RATE = 22050
TARGET_RMS_DB = -18.0  # loudness of the voiced part of every clip
PEAK_DB = -1.0
SPEECH_TEMPO = 0.85    # a friendly, slower pace


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def read_wav(path):
    with wave.open(path) as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(np.float64) / 32768
    return data


def normalise(x):
    """Scales to TARGET_RMS_DB over the louder half of the clip, then keeps peaks under PEAK_DB."""
    frame = 512
    frames = [x[i:i + frame] for i in range(0, len(x) - frame, frame)] or [x]
    energies = sorted(float(np.mean(f ** 2)) for f in frames)
    loud = energies[len(energies) // 2:]
    rms = np.sqrt(np.mean(loud)) if loud else 1e-9
    x = x * (10 ** (TARGET_RMS_DB / 20) / max(rms, 1e-9))
    peak = np.max(np.abs(x))
    limit = 10 ** (PEAK_DB / 20)
    if peak > limit:
        x = x * (limit / peak)
    return x


def write_ogg(samples, name):
    fade = int(0.01 * RATE)
    samples = samples.copy()
    samples[:fade] *= np.linspace(0, 1, fade)
    samples[-fade:] *= np.linspace(1, 0, fade)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes((np.clip(samples, -1, 1) * 32767).astype(np.int16).tobytes())
        run(["oggenc", "-Q", "-q", "1", "--serial", "1", "-o", os.path.join(OUT, name + ".ogg"), wav])


def tidy(raw_wav):
    """Mono, RATE, slower, silence trimmed at both ends, then normalised."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "tidy.wav")
        run(["sox", raw_wav, "-b", "16", "-c", "1", out, "rate", str(RATE), "tempo", "-s", str(SPEECH_TEMPO),
             "silence", "1", "0.02", "-42d", "reverse", "silence", "1", "0.02", "-42d", "reverse",
             "pad", "0.08", "0.3"])  # a breath after each name before the next one
        return normalise(read_wav(out))


def say_english(text, name):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", raw], input=text.encode())
        write_ogg(tidy(raw), name)


def for_synthesizer(text):
    """Arabic as espeak-ng says it right: a doubled letter (shadda) is written out as the letter twice,
    since the voice drops the vowel after a shadda; and a word-final ta marbuta without a case ending is
    said "-ah", as a word standing alone is named, not "-at"."""
    text = re.sub("([\u0621-\u064a])([\u064b-\u0650]?)\u0651([\u064b-\u0650]?)", "\\1\u0652\\1\\2\\3", text)
    return re.sub("\u0629(?=\\s|$)", "\u0647", text)


def say_arabic(text, name):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        run(["espeak-ng", "-v", "ar", "-s", "135", "-p", "55", "-w", raw, for_synthesizer(text)])
        write_ogg(tidy(raw), name)


# --- animal sounds ---------------------------------------------------------------------------------

VOWELS = {  # formant frequencies (Hz) of a few vowels, scaled per animal
    "i": (300, 2300, 3000), "e": (500, 1900, 2600), "a": (750, 1300, 2500), "ae": (650, 1700, 2500),
    "o": (500, 900, 2400), "u": (320, 800, 2300),
}


def contour(points, n):
    """Piecewise-linear curve through (share of duration, value) points, n samples long."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return np.interp(np.linspace(0, 1, n), xs, ys)


def resonator(x, freq, bandwidth):
    """A two-pole resonance whose frequency may change per sample."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), x.shape)
    r = np.exp(-np.pi * bandwidth / RATE)
    y = np.zeros_like(x)
    y1 = y2 = 0.0
    for i in range(len(x)):
        c = 2 * r * np.cos(2 * np.pi * freq[i] / RATE)
        v = x[i] + c * y1 - r * r * y2
        y[i] = v
        y2, y1 = y1, v
    return y * (1 - r)


def call(seconds, pitch, vowels, formant_scale=1.0, noise=0.0, buzz=1.0, tremolo=(0, 0), vibrato=(0, 0),
         attack=0.02, release=0.08, seed=0):
    """One animal call: a pulse source at the pitch contour, shaped by moving vowel formants."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    f0 = contour(pitch, n)
    if vibrato[1]:
        f0 = f0 * (1 + vibrato[1] * np.sin(2 * np.pi * vibrato[0] * t))
    phase = np.cumsum(f0) / RATE
    saw = 2 * (phase % 1.0) - 1
    source = buzz * (saw - np.concatenate([[0], saw[:-1]]) * 0.6)  # a bright pulse train
    rng = np.random.default_rng(seed)
    source = source + noise * rng.standard_normal(n)
    shape = [(p, VOWELS[v]) for p, v in vowels]
    out = np.zeros(n)
    for k, bandwidth, gain in ((0, 90, 1.0), (1, 120, 0.7), (2, 180, 0.35)):
        freq = contour([(p, f[k] * formant_scale) for p, f in shape], n)
        out += gain * resonator(source, freq, bandwidth)
    env = np.minimum(1, t / attack) * np.minimum(1, (seconds - t) / release)
    if tremolo[1]:
        env = env * (1 - tremolo[1] * (0.5 + 0.5 * np.sin(2 * np.pi * tremolo[0] * t)))
    return out * np.clip(env, 0, 1)


def chirp(seconds, f_from, f_to, seed=0):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    f = np.geomspace(f_from, f_to, n)
    env = np.sin(np.pi * t / seconds) ** 2
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * env


def sequence(parts):
    """(start s, sound) pairs mixed into one clip."""
    end = max(at + len(s) / RATE for at, s in parts) + 0.05
    mix = np.zeros(int(end * RATE))
    for at, s in parts:
        i = int(at * RATE)
        mix[i:i + len(s)] += s
    return mix


def animal_sound(kind):
    if kind == "cat":
        return call(0.9, [(0, 480), (0.35, 720), (1, 430)], [(0, "i"), (0.4, "a"), (1, "u")], 1.3)
    if kind == "dog":
        woof = lambda s: call(0.22, [(0, 300), (0.3, 340), (1, 200)], [(0, "u"), (0.3, "a"), (1, "o")], 0.9,
                              noise=0.35, attack=0.005, release=0.06, seed=s)
        return sequence([(0, woof(1)), (0.35, woof(2))])
    if kind == "cow":
        return call(1.6, [(0, 110), (0.2, 125), (0.8, 120), (1, 95)], [(0, "u"), (0.5, "o"), (1, "u")], 0.8,
                    attack=0.15, release=0.3)
    if kind == "sheep":
        return call(1.0, [(0, 330), (0.2, 360), (1, 300)], [(0, "e"), (0.2, "ae"), (1, "a")], 1.1,
                    tremolo=(9, 0.7), vibrato=(9, 0.04))
    if kind == "duck":
        quack = lambda s: call(0.2, [(0, 520), (1, 380)], [(0, "ae"), (1, "a")], 1.2, noise=0.25, attack=0.004,
                               release=0.05, seed=s)
        return sequence([(0, quack(1)), (0.28, quack(2)), (0.56, quack(3))])
    if kind == "horse":
        return call(1.3, [(0, 600), (0.15, 1100), (0.6, 800), (1, 400)], [(0, "i"), (0.5, "e"), (1, "a")], 1.4,
                    vibrato=(11, 0.08), tremolo=(11, 0.35), noise=0.1, seed=4)
    if kind == "lion":
        return call(1.6, [(0, 90), (0.3, 130), (1, 70)], [(0, "o"), (0.4, "a"), (1, "o")], 0.7, noise=0.9,
                    tremolo=(23, 0.5), attack=0.12, release=0.4, seed=5)
    if kind == "elephant":
        return call(1.2, [(0, 420), (0.3, 700), (0.8, 680), (1, 520)], [(0, "a"), (1, "e")], 1.3, noise=0.15,
                    vibrato=(7, 0.05), attack=0.06, release=0.2, seed=6)
    if kind == "frog":
        croak = lambda s: call(0.3, [(0, 140), (1, 110)], [(0, "o"), (1, "i")], 0.9, tremolo=(28, 0.9),
                               noise=0.2, attack=0.01, release=0.05, seed=s)
        return sequence([(0, croak(1)), (0.42, croak(2))])
    if kind == "rooster":
        notes = [(0.0, 0.18, 700, 760), (0.22, 0.14, 800, 820), (0.4, 0.16, 900, 950), (0.6, 0.6, 1000, 700)]
        return sequence([(at, call(d, [(0, a), (1, b)], [(0, "a"), (1, "o")], 1.5, vibrato=(12, 0.02),
                                   attack=0.01, release=0.05)) for at, d, a, b in notes])
    if kind == "pig":
        oink = lambda s: call(0.25, [(0, 240), (0.4, 300), (1, 200)], [(0, "o"), (1, "i")], 1.0, noise=0.5,
                              tremolo=(35, 0.5), attack=0.01, release=0.06, seed=s)
        return sequence([(0, oink(1)), (0.34, oink(2))])
    if kind == "owl":
        hoo = lambda d: call(d, [(0, 380), (0.3, 400), (1, 340)], [(0, "u"), (1, "u")], 0.8, buzz=0.6,
                             attack=0.05, release=0.12)
        return sequence([(0, hoo(0.45)), (0.65, hoo(0.22)), (0.95, hoo(0.5))])
    if kind == "bird":
        return sequence([(0.0, chirp(0.09, 3200, 4800)), (0.12, chirp(0.09, 3400, 5000)),
                         (0.3, chirp(0.14, 5200, 3000)), (0.5, chirp(0.07, 3600, 4600)),
                         (0.6, chirp(0.07, 3600, 4600))]) * 0.3
    if kind == "bee":
        return call(1.3, [(0, 210), (0.5, 240), (1, 215)], [(0, "a"), (1, "e")], 1.2, tremolo=(6, 0.5),
                    vibrato=(5, 0.03), attack=0.2, release=0.3)
    raise ValueError(kind)


def main(only=None):
    os.makedirs(OUT, exist_ok=True)
    jobs = []
    for i, (letter, spoken, _, word) in enumerate(decks.EN_LETTERS):
        jobs.append((say_english, spoken, decks.en_letter_id(i)))
        jobs.append((say_english, word, decks.en_letter_id(i) + "_word"))
    for i, (_, spoken, _, _, word) in enumerate(decks.AR_LETTERS):
        jobs.append((say_arabic, spoken, decks.ar_letter_id(i)))
        jobs.append((say_arabic, word, decks.ar_letter_id(i) + "_word"))
    for value, en, _, en_count, _, ar, _, ar_count in decks.NUMBERS:
        jobs.append((say_english, en, "en_number_%d" % value))
        jobs.append((say_english, en_count, "en_number_%d_count" % value))
        jobs.append((say_arabic, ar, "ar_number_%d" % value))
        jobs.append((say_arabic, ar_count, "ar_number_%d_count" % value))
    for kind, name in decks.ANIMALS:
        jobs.append((say_english, name, "animal_%s_name" % kind))
    for fn, text, name in jobs:
        if only and not any(o in name for o in only):
            continue
        fn(text, name)
    for kind, _ in decks.ANIMALS:
        if only and not any(o in "animal_%s_sound" % kind for o in only):
            continue
        write_ogg(normalise(animal_sound(kind)), "animal_%s_sound" % kind)


if __name__ == "__main__":
    main(sys.argv[1:])
