#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Speaks every card name and synthesizes the animals' own sounds into data/assets/audio/cards/.

English: festival with the us-slt HTS voice; Arabic: espeak-ng's Arabic voice. Both speak at a friendly
pace, and the letter names (which rhyme: bee, pee, dee, vee, zee) slower. Each clip is cut from its
silence relative to its own level, so that quiet consonants (the /s/ of "grapes", the /f/ of ألف) stay
whole, faded in over 5 ms and out over 8 ms where it is already quiet, brought to the speech level of the
loudness plan (tools/loudness.py) and written as mono 22.05 kHz Ogg Vorbis; every clip written is read
back and checked: its level, its true peak, and that it neither starts nor ends abruptly. The animal sounds
are made from a buzzing source shaped by vowel resonances (and noise), seeded, so every run writes the
same sounds.

Debian packages: festival, festvox-us-slt-hts, espeak-ng, sox, vorbis-tools, python3-numpy, libebur128-1.
  /usr/bin/python3 tools/cards/make_speech.py [NAME...]    # all clips, or those whose name holds NAME
  /usr/bin/python3 tools/cards/make_speech.py --phonemes   # what espeak-ng reads from each Arabic text
"""
import os
import re
import subprocess
import sys
import tempfile

import numpy as np

import decks

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import loudness  # noqa: E402  (tools/loudness.py)

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets", "audio", "cards"))
RATE = 22050
# English is slowed after synthesis (sox's tempo for speech, pitch kept), which stretches the vowels more
# than the consonants; slowing the synthesiser itself stretched every sound alike and was understood
# less often (tools/cards/recognise_speech.py).
WORD_TEMPO = 0.95     # words at a friendly pace
LETTER_TEMPO = 0.85   # letter names slower, so that the rhyming ones (bee, pee, dee, vee, zee) stay apart
AR_WORD_WPM = 130     # espeak-ng's words per minute, the same paces
AR_LETTER_WPM = 115
LEAD_S, TAIL_S = 0.08, 0.3  # silence before the name, and a breath after it before the next one
FADE_IN_S, FADE_OUT_S = 0.005, 0.008
# espeak-ng stops its voice at full strength: the last 40 ms die away by 40 dB before the fade, as a
# voice does, instead of falling silent at once (a click). A quiet ending loses nothing by it.
RELEASE_S, RELEASE_DB = 0.04, 40
SILENCE_BELOW_PEAK_DB = 50  # what lies this far under the clip's loudest 5 ms is silence, cut away
KEEP_BEFORE_S, KEEP_AFTER_S = 0.02, 0.05  # kept around the sound so the fades fall where it is quiet
LOUD_UNDER_LOUDEST_DB, SILENT_UNDER_LOUDEST_DB = 30, 60  # what counts as the clip sounding, and as silence
MOST_RISE_DB, MOST_FALL_DB = 25, 20  # a sharper start is a cut word; a sharper end, a click
QUALITY = "4"               # oggenc quality: clear sibilants at 22.05 kHz


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def read_mono(path, tempo=1.0):
    """A file as mono float samples at RATE, slowed to tempo (1 as it is)."""
    slower = ["tempo", "-s", str(tempo)] if tempo != 1.0 else []
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "1", "-", "rate", "-v", str(RATE)] + slower, check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(np.float64)


def envelope_db(x, rate=RATE, window_s=0.005):
    """Level in dBFS of every window_s of x, one value per millisecond."""
    n, hop = int(window_s * rate), int(0.001 * rate)
    if len(x) < n:
        return np.array([-240.0])
    power = np.convolve(x ** 2, np.ones(n) / n, mode="valid")[::hop]
    return 10 * np.log10(power + 1e-24)


def trim(x):
    """The sound of x without the silence around it, relative to the clip's own level, faded in and out
    where it begins and ends (on the sound itself when the synthesiser starts or stops it from nothing)."""
    level = envelope_db(x)
    loud = np.nonzero(level > level.max() - SILENCE_BELOW_PEAK_DB)[0]
    hop = int(0.001 * RATE)
    start = max(0, loud[0] * hop - int(KEEP_BEFORE_S * RATE))
    end = min(len(x), loud[-1] * hop + int(0.005 * RATE) + int(KEEP_AFTER_S * RATE))
    sounding = np.nonzero(np.abs(x[start:end]) > 1e-6)[0]
    x = x[start + sounding[0]:start + sounding[-1] + 1].copy()
    fade_in, fade_out = (min(int(s * RATE), len(x) // 2) for s in (FADE_IN_S, FADE_OUT_S))
    release = min(int(RELEASE_S * RATE), len(x) // 2)
    x[-release:] *= 10 ** (-np.linspace(0, RELEASE_DB, release) / 20)
    x[:fade_in] *= np.linspace(0, 1, fade_in)
    x[-fade_out:] *= np.linspace(1, 0, fade_out)
    return x


def abruptness(x, rate=RATE):
    """(rise, fall) in dB: how sharply the clip's sound begins and ends. The rise is the step within
    2 ms into its first 5 ms within 30 dB of its loudest; the fall, the drop within 5 ms after its last
    10 ms within 30 dB of its loudest (a click, when it is 20 dB or more; 10 ms, so that the gaps
    between a low voice's pulses do not count). Levels more than 60 dB under the loudest are silence."""
    def levels(window_s):
        level = envelope_db(x, rate, window_s)
        level = np.maximum(level, level.max() - SILENT_UNDER_LOUDEST_DB)
        return level, np.nonzero(level >= level.max() - LOUD_UNDER_LOUDEST_DB)[0]
    onset, loud = levels(0.005)
    rise = onset[loud[0]] - onset[max(0, loud[0] - 2)]
    offset, loud = levels(0.01)
    fall = offset[loud[-1]] - offset[min(len(offset) - 1, loud[-1] + 5)]
    return rise, fall


def write_ogg(samples, name):
    path = os.path.join(OUT, name + ".ogg")
    loudness.write_ogg(samples, RATE, path, loudness.SPEECH_LUFS, ["-q", QUALITY])
    check(path)


def check(path):
    """Stops the run when a written clip misses the plan or starts or ends abruptly."""
    x = read_mono(path)
    lufs, peak = loudness.measure(x, RATE)
    rise, fall = abruptness(x)
    problems = []
    if abs(lufs - loudness.SPEECH_LUFS) > 0.5:
        problems.append("%.1f LUFS, not %.1f" % (lufs, loudness.SPEECH_LUFS))
    if peak > -1.0:
        problems.append("true peak %.1f dBTP" % peak)
    if rise > MOST_RISE_DB or fall > MOST_FALL_DB:
        problems.append("starts with a step of %.0f dB in 2 ms or ends with a fall of %.0f dB in 5 ms "
                        "(at most %d and %d)" % (rise, fall, MOST_RISE_DB, MOST_FALL_DB))
    if problems:
        sys.exit("%s: %s" % (path, "; ".join(problems)))


def tidy(x):
    """Trimmed, with the lead and the breath after it, brought to the speech level (as played: short
    clips measure quieter with the silence around them)."""
    x = np.concatenate([np.zeros(int(LEAD_S * RATE)), trim(x), np.zeros(int(TAIL_S * RATE))])
    return loudness.level_to(x, RATE, loudness.SPEECH_LUFS)


def synthesise_english(text, wav):
    """festival's us-slt voice saying text into wav."""
    run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", wav], input=text.encode())


def say_english(text, name, letter=False):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        synthesise_english(text, raw)
        write_ogg(tidy(read_mono(raw, LETTER_TEMPO if letter else WORD_TEMPO)), name)


# Words whose letters espeak-ng's Arabic rules misread, given to it in its own phoneme spelling: a
# ya after a kasra is always read as a long i, even when it is doubled (hadiyya became hadiːja) or carries
# its own vowel (thamaaniya lost its y), and the ay of laymuun was split into two syllables.
PHONEMES = {
    "هَدِيَّة": "had'ijjah",
    "ثَمَانِيَة": "Tam'a:nijah",
    "لَيْمُون": "lajm'u:n",
}


def for_synthesizer(text):
    """Arabic as espeak-ng says it right: the words above in phonemes; a doubled letter (shadda) written
    out as the letter twice, since the voice drops the vowel after a shadda; and a word-final ta marbuta
    without a case ending said "-ah", as a word standing alone is named, not "-at"."""
    if text in PHONEMES:
        return "[[%s]]" % PHONEMES[text]
    text = re.sub("([\u0621-\u064a])([\u064b-\u0650]?)\u0651([\u064b-\u0650]?)", "\\1\u0652\\1\\2\\3", text)
    return re.sub("\u0629(?=\\s|$)", "\u0647", text)


def arabic_phonemes():
    """Every Arabic clip with the phonemes espeak-ng reads from its text (IPA), to check by eye."""
    for language, text, name in clips():
        if language == "ar":
            ipa = subprocess.run(["espeak-ng", "-v", "ar", "-q", "--ipa", for_synthesizer(text)], check=True,
                                 capture_output=True, text=True).stdout.strip()
            print("%-20s %-22s %s" % (name, text, ipa))


def synthesise_arabic(text, wav, letter=False):
    run(["espeak-ng", "-v", "ar", "-s", str(AR_LETTER_WPM if letter else AR_WORD_WPM), "-p", "55", "-w", wav,
         for_synthesizer(text)])


def say_arabic(text, name, letter=False):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        synthesise_arabic(text, raw, letter)
        write_ogg(tidy(read_mono(raw)), name)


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


def clips():
    """Every spoken card clip, in deck order: (language "en" or "ar", text spoken, file name without .ogg)."""
    out = []
    for i, (letter, spoken, _, word) in enumerate(decks.EN_LETTERS):
        out.append(("en", spoken, decks.en_letter_id(i)))
        out.append(("en", word, decks.en_letter_id(i) + "_word"))
    for i, (_, spoken, _, _, word) in enumerate(decks.AR_LETTERS):
        out.append(("ar", spoken, decks.ar_letter_id(i)))
        out.append(("ar", word, decks.ar_letter_id(i) + "_word"))
    for value, en, _, en_count, _, ar, _, ar_count in decks.NUMBERS:
        out.append(("en", en, "en_number_%d" % value))
        out.append(("en", en_count, "en_number_%d_count" % value))
        out.append(("ar", ar, "ar_number_%d" % value))
        out.append(("ar", ar_count, "ar_number_%d_count" % value))
    for kind, name in decks.ANIMALS:
        out.append(("en", name, "animal_%s_name" % kind))
    return out


def main(only=None):
    os.makedirs(OUT, exist_ok=True)
    for language, text, name in clips():
        if only and not any(o in name for o in only):
            continue
        letter = re.fullmatch("(en|ar)_letter_[^_]+", name) is not None
        (say_english if language == "en" else say_arabic)(text, name, letter)
    for kind, _ in decks.ANIMALS:
        if only and not any(o in "animal_%s_sound" % kind for o in only):
            continue
        write_ogg(tidy(animal_sound(kind)), "animal_%s_sound" % kind)


if __name__ == "__main__":
    if sys.argv[1:] == ["--phonemes"]:
        arabic_phonemes()
    else:
        main(sys.argv[1:])
