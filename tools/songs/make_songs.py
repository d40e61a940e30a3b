#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Renders the songs of songbook.py to seamlessly looping Ogg Vorbis files in data/assets/audio/songs/.

Each song is arranged (melody, chords, bass, drone, percussion) into a General MIDI file, played by
fluidsynth with the TimGM6mb soundfont, and encoded with oggenc. To loop without a click or a gap, the
arrangement is rendered twice in a row and the second copy is kept: its start then already carries the
reverb and release tails of the copy before it, just as it will when the player wraps around. Every
song is brought to the songs' loudness of the plan (tools/loudness.py).

  make_songs.py [NUMBER...]   (all songs when no number is given; needs fluidsynth, timgm6mb-soundfont,
                               vorbis-tools, sox and libebur128-1)
"""
import os
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

from songbook import GENTLE, MARCH, MAQSUM, POP, SHUFFLE, SONGS, STRINGS

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import loudness  # noqa: E402  (tools/loudness.py)

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "assets", "audio", "songs"))
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
RATE = 48000
TICKS = 480  # per beat
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SEAM_BLEND = 1024  # samples blended at the loop end
BEND_CENTRE = 8192
BEND_HALF_FLAT = BEND_CENTRE - 2048  # -50 cents with the default bend range of 2 semitones

# channels
LEAD, LEAD2, DOUBLE, CANON, COMP, BASS, DRONE, DRUMS = 0, 1, 2, 3, 4, 5, 6, 9
VOLUME = {LEAD: 112, LEAD2: 112, DOUBLE: 90, CANON: 124, COMP: 100, BASS: 96, DRONE: 44, DRUMS: 105}

KICK, SNARE, CLAP, HAT, TAMBOURINE, HIGH_BONGO, MUTE_CONGA, LOW_CONGA, TRIANGLE = 36, 38, 39, 42, 54, 60, 62, 64, 81
# (beat in bar, drum, velocity) per bar
GROOVES = {
    POP: [(0, KICK, 70), (1, CLAP, 42), (2, KICK, 64), (3, CLAP, 42)] + [(i / 2, HAT, 34 if i % 2 else 44)
                                                                          for i in range(8)],
    SHUFFLE: [(0, KICK, 66), (1.5, CLAP, 40)] + [(i / 2, HAT, 30 if i % 3 else 42) for i in range(6)],
    MAQSUM: [(0, LOW_CONGA, 84), (0.5, HIGH_BONGO, 62), (1.5, HIGH_BONGO, 66), (2, LOW_CONGA, 78),
             (2.5, MUTE_CONGA, 36), (3, HIGH_BONGO, 74), (3.5, MUTE_CONGA, 40), (1, TAMBOURINE, 40),
             (3, TAMBOURINE, 44)],
    MARCH: [(0, KICK, 70), (1, SNARE, 52), (2, KICK, 66), (3, SNARE, 52), (3.5, SNARE, 28)] +
           [(i / 2, TAMBOURINE, 30 if i % 2 else 40) for i in range(8)],
    GENTLE: [(0, KICK, 44), (2, KICK, 36)] + [(i, HAT, 22) for i in range(4)],
}


def parse_pitch(text):
    """'F#5' -> (MIDI note, bend); 'd' marks a half-flat: the natural note bent down a quarter tone."""
    note = NOTE_NAMES[text[0]]
    rest = text[1:]
    bend = BEND_CENTRE
    if rest[0] in "#bd":
        note += {"#": 1, "b": -1, "d": 0}[rest[0]]
        bend = BEND_HALF_FLAT if rest[0] == "d" else BEND_CENTRE
        rest = rest[1:]
    return 12 * (int(rest) + 1) + note, bend


def parse_melody(text, transpose):
    """Melody text -> list of (start beat, beats, note, bend); rests are left out."""
    notes, time = [], 0.0
    for token in text.replace("|", " ").split():
        pitch, _, beats = token.partition(":")
        length = float(beats) if beats else 1.0
        if pitch != "r":
            note, bend = parse_pitch(pitch)
            notes.append((time, length, note + transpose, bend))
        time += length
    return notes, time


def chord_notes(symbol):
    """'Cm' -> triad in the comfortable comping range and its root for the bass."""
    minor = symbol.endswith("m")
    name = symbol[:-1] if minor else symbol
    root = NOTE_NAMES[name[0]] + {"#": 1, "b": -1}.get(name[1:2], 0)
    triad = [root, root + (3 if minor else 4), root + 7]
    voiced = sorted(55 + (n - 55) % 12 for n in triad)
    return voiced, 36 + root % 12


class Arrangement:
    def __init__(self, length):
        self.length = length  # beats in one loop
        self.events = []

    def note(self, channel, start, beats, note, velocity, bend=BEND_CENTRE):
        start %= self.length  # voices that run past the loop end come back in at its start
        self.events.append((start, 1, ("bend", channel, bend)))
        self.events.append((start, 2, ("on", channel, note, velocity)))
        self.events.append((start + beats, 0, ("off", channel, note)))


def arrange(entry):
    melody, pass_beats = parse_melody(entry["melody"], entry["transpose"])
    bar = entry["beats_per_bar"]
    assert abs(pass_beats % bar) < 1e-9, f"{entry['title']}: melody is not whole bars"
    assert abs(len(entry["chords"]) * entry["chord_beats"] - pass_beats) < 1e-9, f"{entry['title']}: chords"
    passes = entry["passes"]
    song = Arrangement(pass_beats * passes)
    for p in range(passes):
        offset = p * pass_beats
        channel = LEAD2 if p % 2 else LEAD
        for start, beats, note, bend in melody:
            song.note(channel, offset + start, beats * 0.92, note, 104, bend)
            if entry["double"] is not None:
                song.note(DOUBLE, offset + start, beats * 0.9, note - 12, 90, bend)
            if entry["canon"] and p > 0:
                song.note(CANON, offset + start + entry["canon"]["delay"], beats * 0.9, note, 112, bend)
        for index, symbol in enumerate(entry["chords"]):
            chord_start = offset + index * entry["chord_beats"]
            comp_chord(song, chord_start, entry["chord_beats"], symbol, bar)
    for start in np.arange(0, song.length, bar):
        for beat, drum, velocity in GROOVES[entry["drums"]]:
            song.note(DRUMS, start + beat, 0.25, drum, velocity)
    if entry["drums"] == MAQSUM:
        for start in np.arange(0, song.length, bar * 2):
            song.note(DRUMS, start, 0.5, TRIANGLE, 34)
    hold = bar * 2
    for start in np.arange(0, song.length, hold):
        for name in entry["drone"]:
            song.note(DRONE, start, hold - 0.05, parse_pitch(name)[0], 60)
    return song


def comp_chord(song, start, beats, symbol, bar):
    """Bass on the strong beats, chord on the off beats: light enough for small ears."""
    if symbol == "-":
        return
    triad, root = chord_notes(symbol)
    step = 1.5 if bar == 3 else 1.0
    for i, t in enumerate(np.arange(0, beats, step)):
        strong = (start + t) % bar == 0 or (bar == 4 and (start + t) % bar == 2)
        if strong:
            song.note(BASS, start + t, step * 0.9, root + (7 if i % 4 == 2 else 0), 86)
        else:
            for n in triad:
                song.note(COMP, start + t, step * 0.5, n, 64)


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def midi_file(entry, song, copies):
    """One-track General MIDI file playing the loop `copies` times, then one silent bar for the tails."""
    tempo = round(60_000_000 / entry["bpm"])
    programs = {LEAD: entry["lead"], LEAD2: entry["lead2"], DOUBLE: entry["double"] or 0,
                CANON: (entry["canon"] or {}).get("program", 0), COMP: entry["comp"], BASS: entry["bass"],
                DRONE: STRINGS}
    setup = [b"\xff\x51\x03" + tempo.to_bytes(3, "big")]
    for channel, program in programs.items():
        setup.append(bytes([0xC0 | channel, program]))
    for channel, volume in VOLUME.items():
        setup += [bytes([0xB0 | channel, 7, volume]), bytes([0xB0 | channel, 91, 36]),
                  bytes([0xB0 | channel, 93, 0])]
    timeline = []
    for copy in range(copies):
        for beat, order, event in song.events:
            timeline.append((round((beat + copy * song.length) * TICKS), order, event))
    timeline.sort(key=lambda e: (e[0], e[1]))
    body = b"".join(b"\x00" + event for event in setup)
    now = 0
    for tick, _, event in timeline:
        kind, channel = event[0], event[1]
        if kind == "on":
            data = bytes([0x90 | channel, event[2], event[3]])
        elif kind == "off":
            data = bytes([0x80 | channel, event[2], 0])
        else:
            data = bytes([0xE0 | channel, event[2] & 0x7F, event[2] >> 7])
        body += vlq(tick - now) + data
        now = tick
    end = round((copies * song.length + entry["beats_per_bar"]) * TICKS)
    body += vlq(end - now) + bytes([0xB0, 91, 36]) + b"\x00\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
    return header + b"MTrk" + struct.pack(">I", len(body)) + body


def render(entry, work):
    song = arrange(entry)
    midi = os.path.join(work, "song.mid")
    raw = os.path.join(work, "song.wav")
    with open(midi, "wb") as out:
        out.write(midi_file(entry, song, copies=2))
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-T", "wav", "-O", "s16",
                    "-F", raw, SOUNDFONT, midi], check=True, stdout=subprocess.DEVNULL)
    with wave.open(raw) as w:
        audio = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).reshape(-1, w.getnchannels())
    seconds_per_beat = round(60_000_000 / entry["bpm"]) / 1e6
    loop = round(song.length * seconds_per_beat * RATE)
    audio = audio.astype(np.float64) / 32768.0
    kept = audio[loop:2 * loop].copy()
    blend = np.linspace(0.0, 1.0, SEAM_BLEND)[:, None]
    kept[-SEAM_BLEND:] = kept[-SEAM_BLEND:] * (1 - blend) + audio[loop - SEAM_BLEND:loop] * blend
    # the step across the wrap, next to the largest step inside the loop: it should be no bigger
    seam = np.abs(kept[0] - kept[-1]).max() / np.abs(np.diff(kept, axis=0)).max()
    return kept, seam


def encode(audio, path, title):
    """Every song at the songs' loudness of the plan, so each plays as loud as the next on every scene."""
    level = loudness.level_to(audio, RATE, loudness.SONG_LUFS)
    lufs, peak = loudness.write_ogg(level, RATE, path, loudness.SONG_LUFS, ["-q", "2", "-t", title, "-a", "Bibo"])
    if abs(lufs - loudness.SONG_LUFS) > 0.5 or peak > -1.0:
        sys.exit(f"{path}: {lufs:.1f} LUFS, {peak:.1f} dBTP; the plan is {loudness.SONG_LUFS} LUFS under -1 dBTP")
    return lufs, peak


def main(argv):
    numbers = [int(a) for a in argv[1:]] or range(len(SONGS))
    os.makedirs(OUT, exist_ok=True)
    for number in numbers:
        entry = SONGS[number]
        with tempfile.TemporaryDirectory() as work:
            audio, seam = render(entry, work)
        path = os.path.join(OUT, f"song{number:02d}.ogg")
        lufs, peak = encode(audio, path, entry["title"])
        print(f"song{number:02d}  {len(audio) / RATE:5.1f} s  seam step {seam:.3f} of the largest  "
              f"{lufs:5.1f} LUFS {peak:5.1f} dBTP  {os.path.getsize(path) / 1024:6.0f} KiB  {entry['title']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
