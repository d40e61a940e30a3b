#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Synthesizes the stage's sound effects into data/assets/audio/sfx/ (mono, 48 kHz, 16-bit WAV).

  heart.wav  a sparkly rising chime        snow.wav   a soft twinkling glissando
  pop.wav    a balloon pop                 click.wav  a soft UI click
  coin.wav   coins credited: a short B5 ping, then a longer E6 that rings out
  cheer.wav  a purchase: a little "ta-da" of two horn notes over a run of bells
  shutter.wav the camera: a shutter's two quick clicks
Every effect is brought to the effects' loudness of the plan (tools/loudness.py). The noise is seeded,
so every run writes the same files.

Debian packages: python3-numpy, libebur128-1.
  /usr/bin/python3 tools/sfx/make_sfx.py
"""
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import loudness  # noqa: E402  (tools/loudness.py)

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets", "audio", "sfx"))
RATE = 48000


def timeline(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def bell(frequency, seconds, decay, brightness=1.0):
    """A struck-metal tone: a few inharmonic partials, the high ones dying first."""
    t = timeline(seconds)
    tone = np.zeros_like(t)
    for ratio, gain in ((1.0, 1.0), (2.76, 0.45 * brightness), (5.4, 0.22 * brightness), (8.93, 0.1 * brightness)):
        tone += gain * np.sin(2 * np.pi * frequency * ratio * t) * np.exp(-t * decay * ratio ** 0.7)
    attack = np.minimum(1.0, t / 0.003)  # a 3 ms attack keeps the strike from clicking
    return tone * attack


def place(mix, sound, at):
    start = int(at * RATE)
    end = min(len(mix), start + len(sound))
    mix[start:end] += sound[:end - start]


def echo(sound, delay, feedback, repeats=4):
    out = np.concatenate([sound, np.zeros(int(delay * RATE * repeats))])
    for i in range(1, repeats + 1):
        place(out, sound * feedback ** i, delay * i)
    return out


def heart():
    notes = [1046.5, 1318.5, 1568.0, 2093.0, 2637.0]  # C6 E6 G6 C7 E7: a major arpeggio going up
    mix = np.zeros(int(1.1 * RATE))
    for i, frequency in enumerate(notes):
        place(mix, bell(frequency, 0.8, 6.0) * (0.9 - i * 0.08), i * 0.06)
    rng = np.random.default_rng(1)
    for at in rng.uniform(0.05, 0.5, 8):
        place(mix, bell(rng.uniform(3000, 5200), 0.25, 18.0, 0.3) * 0.18, at)
    return echo(mix, 0.09, 0.3)[: int(1.2 * RATE)]


def snow():
    # a pentatonic run drifting down, each ping soft and round like a tiny glass bell
    pentatonic = [0, 2, 4, 7, 9]
    steps = [12 * octave + degree for octave in (3, 2, 1) for degree in reversed(pentatonic)]
    mix = np.zeros(int(1.6 * RATE))
    for i, semitones in enumerate(steps):
        frequency = 523.25 * 2 ** (semitones / 12)
        ping = bell(frequency, 0.5, 9.0, 0.35)
        place(mix, ping * (0.35 + 0.25 * np.sin(np.pi * i / len(steps))), i * 0.055)
    mix = echo(mix, 0.13, 0.35, 5)[: int(1.8 * RATE)]
    fade = np.minimum(1.0, (len(mix) - np.arange(len(mix))) / (0.3 * RATE))
    return mix * fade


def pop():
    rng = np.random.default_rng(2)
    t = timeline(0.3)
    noise = rng.standard_normal(len(t))
    # a sharp crack: bright noise falling away in a few ms, its colour darkening as it dies
    crack = noise * np.exp(-t / 0.012)
    smooth = np.convolve(noise, np.ones(6) / 6, mode="same") * np.exp(-t / 0.03)
    thump_frequency = 150 * np.exp(-t / 0.05) + 55
    thump = np.sin(2 * np.pi * np.cumsum(thump_frequency) / RATE) * np.exp(-t / 0.05)
    return 0.8 * crack + 0.5 * smooth + 0.7 * thump


def click():
    # a tick on a short wooden body: long enough (0.1 s) to be heard as loud as the other effects
    # without a sharp peak
    t = timeline(0.1)
    rng = np.random.default_rng(3)
    tick = np.sin(2 * np.pi * 1400 * t) * np.exp(-t / 0.008)
    body = np.sin(2 * np.pi * 520 * t) * np.exp(-t / 0.025) * 0.7
    transient = rng.standard_normal(len(t)) * np.exp(-t / 0.0015) * 0.25
    return (tick + body + transient) * np.minimum(1.0, t / 0.0005)


def coin():
    def ping(frequency, seconds, release):
        t = timeline(seconds)
        envelope = np.minimum(1.0, t / 0.003) * np.minimum(1.0, (seconds - t) / release)
        return np.sin(2 * np.pi * frequency * t) * envelope
    return np.concatenate([ping(988.0, 0.08, 0.04), ping(1318.5, 0.42, 0.38)])


def cheer():
    def horn(frequency, seconds):
        # a bright brassy note: odd and even harmonics with a slow vibrato, swelling in and dying away
        t = timeline(seconds)
        wobble = 1 + 0.006 * np.sin(2 * np.pi * 6 * t) * np.minimum(1, t / 0.15)
        phase = 2 * np.pi * frequency * np.cumsum(wobble) / RATE
        tone = sum(np.sin(k * phase) / k ** 1.2 for k in range(1, 7))
        return tone * np.minimum(1, t / 0.02) * np.exp(-np.maximum(0, t - 0.1) / (seconds * 0.45))
    mix = np.zeros(int(1.0 * RATE))
    place(mix, horn(784.0, 0.16) * 0.6, 0.0)   # ta
    place(mix, horn(1046.5, 0.7) * 0.7, 0.15)  # da!
    for i, frequency in enumerate((1568.0, 2093.0, 2637.0, 3136.0)):  # bells running up behind it
        place(mix, bell(frequency, 0.5, 8.0, 0.5) * 0.25, 0.18 + i * 0.07)
    return mix


def shutter():
    rng = np.random.default_rng(4)

    def clack(seconds, brightness):
        # a small mechanical snap: a burst of noise on a short metal ring
        t = timeline(seconds)
        noise = rng.standard_normal(len(t)) * np.exp(-t / 0.004)
        ring = np.sin(2 * np.pi * 2600 * brightness * t) * np.exp(-t / 0.012) * 0.5
        body = np.sin(2 * np.pi * 380 * t) * np.exp(-t / 0.02) * 0.6
        return (noise * 0.7 + ring + body) * np.minimum(1.0, t / 0.0005)
    mix = np.zeros(int(0.26 * RATE))
    place(mix, clack(0.08, 1.0), 0.0)    # the shutter opens
    place(mix, clack(0.12, 0.8), 0.085)  # and closes
    return mix


def write(name, sound, loop=False):
    # a short fade so a sound cut off by its length never ends on a click; a loop's end runs on into its
    # own start instead
    sound = sound.copy()
    if not loop:
        tail = min(len(sound) // 4, int(0.02 * RATE))
        sound[-tail:] *= np.linspace(1.0, 0.0, tail)
    sound = loudness.level_to(sound, RATE, loudness.EFFECT_LUFS)
    loudness.write_wav(sound, RATE, os.path.join(OUT, name))
    lufs, peak = loudness.measure(sound, RATE)
    print(f"{name}: {len(sound) / RATE:.2f} s  {lufs:.1f} LUFS  {peak:.1f} dBTP")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("heart.wav", heart())
    write("snow.wav", snow())
    write("pop.wav", pop())
    write("click.wav", click())
    write("coin.wav", coin())
    write("cheer.wav", cheer())
    write("shutter.wav", shutter())


if __name__ == "__main__":
    main()
