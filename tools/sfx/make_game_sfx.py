#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Synthesizes the touch toys' and games' sounds into data/assets/audio/sfx/ (same format as make_sfx.py).

  bubble.wav  a small plastic bubble popping    drop.wav   a spinner landing: a whoosh and a bright ding
  spin.wav    a ratchet speeding up             crash.wav  two toy cars bumping: a boing and a rattle
  boom.wav    a firework: a whistle up, then a soft bang with crackles
  whirr.wav   a turning spinner's hum, one second that loops seamlessly (the spinner sets its pitch)
Every effect is brought to the effects' loudness of the plan (tools/loudness.py). The noise is seeded,
so every run writes the same files.

  /usr/bin/python3 tools/sfx/make_game_sfx.py
"""
import numpy as np

from make_sfx import RATE, bell, place, timeline, write


def bubble():
    t = timeline(0.16)
    rng = np.random.default_rng(11)
    # the snap of thin plastic: a short high click on a quick downward blip
    blip_frequency = 900 * np.exp(-t / 0.02) + 260
    blip = np.sin(2 * np.pi * np.cumsum(blip_frequency) / RATE) * np.exp(-t / 0.03)
    snap = rng.standard_normal(len(t)) * np.exp(-t / 0.004)
    return blip + 0.45 * snap


def drop():
    t = timeline(0.5)
    rng = np.random.default_rng(12)
    noise = rng.standard_normal(len(t))
    # a whoosh whose colour brightens as it rises, then the landing ding
    window = np.sin(np.pi * np.minimum(1.0, t / 0.25)) ** 2 * (t < 0.25)
    kernel = np.ones(12) / 12
    whoosh = (noise - np.convolve(noise, kernel, mode="same")) * window * 0.35
    mix = whoosh.copy()
    place(mix, bell(1568.0, 0.3, 10.0, 0.6) * 0.8, 0.2)
    place(mix, bell(2093.0, 0.25, 12.0, 0.4) * 0.5, 0.24)
    return mix


def spin():
    mix = np.zeros(int(0.7 * RATE))
    t = timeline(0.02)
    tick = np.sin(2 * np.pi * 2200 * t) * np.exp(-t / 0.003)
    at, gap = 0.0, 0.08
    while at < 0.6:  # clicks closer and closer together, like a wheel gathering speed
        place(mix, tick * (0.5 + at), at)
        at += gap
        gap = max(0.025, gap * 0.85)
    whirr_t = timeline(0.7)
    whirr = np.sin(2 * np.pi * np.cumsum(300 + 500 * whirr_t) / RATE) * np.minimum(1, whirr_t / 0.4) * 0.25
    return mix + whirr * np.exp(-np.maximum(0, whirr_t - 0.5) / 0.05)


def crash():
    t = timeline(0.9)
    rng = np.random.default_rng(13)
    # a cartoon bump: a springy boing sliding down, with a short rattle of bits
    boing_frequency = 180 + 120 * np.exp(-t / 0.25) * (1 + 0.3 * np.sin(2 * np.pi * 14 * t))
    boing = np.sin(2 * np.pi * np.cumsum(boing_frequency) / RATE) * np.exp(-t / 0.35)
    rattle = np.zeros_like(t)
    for i in range(7):
        place(rattle, bell(900 + 230 * i, 0.12, 30.0, 0.5) * 0.3, 0.05 + i * 0.045)
    thud = rng.standard_normal(len(t)) * np.exp(-t / 0.02) * 0.6
    return boing + rattle + np.convolve(thud, np.ones(10) / 10, mode="same")


def boom():
    t = timeline(1.3)
    rng = np.random.default_rng(14)
    mix = np.zeros_like(t)
    up = timeline(0.35)
    whistle = np.sin(2 * np.pi * np.cumsum(900 + 2200 * up / 0.35) / RATE) * np.minimum(1, up / 0.05) * 0.3
    place(mix, whistle, 0.0)
    bang_t = timeline(0.9)
    noise = rng.standard_normal(len(bang_t))
    bang = np.convolve(noise, np.ones(24) / 24, mode="same") * np.exp(-bang_t / 0.12) * 2.5
    low = np.sin(2 * np.pi * np.cumsum(90 * np.exp(-bang_t / 0.2) + 40) / RATE) * np.exp(-bang_t / 0.18)
    place(mix, bang + low, 0.35)
    for _ in range(14):  # sparkles crackling as they fall
        at = 0.45 + rng.uniform(0, 0.75)
        place(mix, rng.standard_normal(int(0.004 * RATE)) * 0.5, at)
    return mix


def whirr():
    # Every part repeats a whole number of times in the second, so the end runs on into the start.
    t = timeline(1.0)
    hum = sum(gain * np.sin(2 * np.pi * 160 * k * t) for k, gain in ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15)))
    blades = 0.55 + 0.45 * (0.5 + 0.5 * np.cos(2 * np.pi * 16 * t)) ** 2  # four blades at four turns a second
    rng = np.random.default_rng(15)
    spectrum = np.fft.rfft(rng.standard_normal(len(t)))
    frequencies = np.fft.rfftfreq(len(t), 1 / RATE)
    spectrum[(frequencies < 600) | (frequencies > 3000)] = 0  # the air the blades push: a soft band of noise
    air = np.fft.irfft(spectrum, len(t))
    air /= np.abs(air).max()
    return (0.6 * hum / 1.95 + 0.5 * air) * blades


def main():
    write("bubble.wav", bubble())
    write("drop.wav", drop())
    write("spin.wav", spin())
    write("crash.wav", crash())
    write("boom.wav", boom())
    write("whirr.wav", whirr(), loop=True)


if __name__ == "__main__":
    main()
