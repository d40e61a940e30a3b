# SPDX-License-Identifier: MIT
"""Note data for the 18 songs, in the order of their file numbers (song00 ... song17).

Melody tokens: PITCH[:BEATS], e.g. "E5", "G4:2", "A4:.5"; "r" is a rest. Pitches are note name, optional
accidental ("#", "b", or "d" for a half-flat, a quarter tone below the natural, used by maqam Bayati and
Rast), and octave (C4 is middle C). A beat without ":" lasts one beat; bars are separated by "|" for
reading only. `chords` gives one chord per `chord_beats` beats. Songs 12 to 16 are the lantern songs; song 17
is the quiet loop of the start screen and the menus.
"""

POP = "pop"          # kick, soft clap and hi-hat
SHUFFLE = "shuffle"  # 6/8 lilt
MAQSUM = "maqsum"    # doum-tek darbuka rhythm with tambourine
MARCH = "march"      # snare and tambourine parade
GENTLE = "gentle"    # a soft heartbeat of a kick and a whisper of hi-hat

# General MIDI programs used below
MUSIC_BOX, MARIMBA, VIBES, CELESTA = 10, 12, 11, 8
PIANO, HARP, NYLON_GUITAR, BANJO, KOTO, ACCORDION = 0, 46, 24, 105, 107, 21
FLUTE, RECORDER, CLARINET, OBOE, PICCOLO, SHAKUHACHI, OCARINA, HARMONICA = 73, 74, 71, 68, 72, 77, 79, 22
TRUMPET, BRASS, STRINGS, PIZZICATO, FIDDLE = 56, 61, 48, 45, 110
ACOUSTIC_BASS, FINGER_BASS, TUBA = 32, 33, 58


def song(title, source, bpm, melody, chords, chord_beats=2, beats_per_bar=4, passes=1, lead=FLUTE,
         lead2=None, double=None, comp=PIANO, bass=ACOUSTIC_BASS, drums=POP, transpose=0, canon=None, drone=None):
    """lead plays the melody, lead2 takes every second pass; double shadows it an octave lower;
    canon: {"program", "delay" in beats} adds a round voice from the second pass on; drone: held notes."""
    return {"title": title, "source": source, "bpm": bpm, "melody": melody, "chords": chords.split(),
            "chord_beats": chord_beats, "beats_per_bar": beats_per_bar, "passes": passes, "lead": lead,
            "lead2": lead2 if lead2 is not None else lead, "double": double, "comp": comp, "bass": bass,
            "drums": drums, "transpose": transpose, "canon": canon, "drone": drone.split() if drone else []}


SONGS = [
    song("Twinkle, Twinkle, Little Star", "traditional (French melody, 18th century)", 104,
         "C4 C4 G4 G4 | A4 A4 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2 | G4 G4 F4 F4 | E4 E4 D4:2 | "
         "G4 G4 F4 F4 | E4 E4 D4:2 | C4 C4 G4 G4 | A4 A4 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2",
         "C C F C F C G C C F C G C F C G C C F C F C G C", passes=2, lead=MUSIC_BOX, lead2=CELESTA,
         comp=HARP, transpose=12),
    song("Frère Jacques", "traditional French round", 112,
         "C4 D4 E4 C4 | C4 D4 E4 C4 | E4 F4 G4:2 | E4 F4 G4:2 | G4:.5 A4:.5 G4:.5 F4:.5 E4 C4 | "
         "G4:.5 A4:.5 G4:.5 F4:.5 E4 C4 | C4 G3 C4:2 | C4 G3 C4:2",
         "C C C C C C C C C C C C C G C C", passes=3, lead=RECORDER, lead2=VIBES, comp=NYLON_GUITAR,
         transpose=12, canon={"program": MARIMBA, "delay": 8}),
    song("Mary Had a Little Lamb", "traditional (Sarah Josepha Hale, 1830)", 116,
         "E4 D4 C4 D4 | E4 E4 E4:2 | D4 D4 D4:2 | E4 G4 G4:2 | E4 D4 C4 D4 | E4 E4 E4 E4 | "
         "D4 D4 E4 D4 | C4:4",
         "C G C C", chord_beats=8, passes=3, lead=OCARINA, lead2=MUSIC_BOX, comp=PIANO, transpose=12),
    song("Old MacDonald Had a Farm", "traditional", 120,
         "C4 C4 C4 G3 | A3 A3 G3:2 | E4 E4 D4 D4 | C4:3 G3 | C4 C4 C4 G3 | A3 A3 G3:2 | E4 E4 D4 D4 | "
         "C4:3 G3:.5 G3:.5 | C4 C4 C4 G3:.5 G3:.5 | C4 C4 C4:2 | C4:.5 C4:.5 C4 C4:.5 C4:.5 C4 | "
         "C4:.5 C4:.5 C4:.5 C4:.5 C4 C4 | C4 C4 C4 G3 | A3 A3 G3:2 | E4 E4 D4 D4 | C4:4",
         "C C F C C G C C C C F C C G C C C C C C C C C C C C F C C G C C", passes=1, lead=ACCORDION,
         comp=BANJO, bass=TUBA, transpose=12),
    song("Row, Row, Row Your Boat", "traditional round (1852)", 150,
         "C4:1.5 C4:1.5 | C4:1 D4:.5 E4:1.5 | E4:1 D4:.5 E4:1 F4:.5 | G4:3 | "
         "C5:.5 C5:.5 C5:.5 G4:.5 G4:.5 G4:.5 | E4:.5 E4:.5 E4:.5 C4:.5 C4:.5 C4:.5 | "
         "G4:1 F4:.5 E4:1 D4:.5 | C4:3",
         "C C C C C C G C", chord_beats=3, beats_per_bar=3, passes=4, lead=FLUTE, lead2=CLARINET,
         comp=HARP, drums=SHUFFLE, transpose=12, canon={"program": MARIMBA, "delay": 6}),
    song("London Bridge Is Falling Down", "traditional", 116,
         "G4:1.5 A4:.5 G4 F4 | E4 F4 G4:2 | D4 E4 F4:2 | E4 F4 G4:2 | G4:1.5 A4:.5 G4 F4 | E4 F4 G4:2 | "
         "D4:2 G4:2 | E4 C4:3",
         "C C G C C C G C", chord_beats=4, passes=3, lead=TRUMPET, lead2=VIBES, comp=PIANO,
         drums=MARCH, transpose=12),
    song("Ode to Joy", "Ludwig van Beethoven (1824)", 120,
         "E4 E4 F4 G4 | G4 F4 E4 D4 | C4 C4 D4 E4 | E4:1.5 D4:.5 D4:2 | E4 E4 F4 G4 | G4 F4 E4 D4 | "
         "C4 C4 D4 E4 | D4:1.5 C4:.5 C4:2 | D4 D4 E4 C4 | D4 E4:.5 F4:.5 E4 C4 | D4 E4:.5 F4:.5 E4 D4 | "
         "C4 D4 G3:2 | E4 E4 F4 G4 | G4 F4 E4 D4 | C4 C4 D4 E4 | D4:1.5 C4:.5 C4:2",
         "C C G G C C G G C C G G C C G C G C G C G C C G C C G G C C G C", passes=1, lead=VIBES,
         comp=STRINGS, transpose=12),
    song("Yankee Doodle", "traditional (18th century)", 124,
         "C4 C4 D4 E4 | C4 E4 D4 G3 | C4 C4 D4 E4 | C4:2 B3:2 | C4 C4 D4 E4 | F4 E4 D4 C4 | B3 G3 A3 B3 | "
         "C4:2 C4:2 | A3:1.5 B3:.5 A3 G3 | A3 B3 C4:2 | G3:1.5 A3:.5 G3 F3 | E3:2 G3:2 | "
         "A3:1.5 B3:.5 A3 G3 | A3 B3 C4 A3 | G3 C4 B3 D4 | C4:2 C4:2",
         "C C C G C C C G C C F C G G C C F F F C C F C C F F G F C G C C", passes=1, lead=PICCOLO,
         comp=BRASS, drums=MARCH, transpose=12),
    song("Pop Goes the Weasel", "traditional (19th century)", 160,
         "C4:1 C4:.5 D4:1 D4:.5 | E4:.5 G4:.5 E4:.5 C4:1.5 | C4:1 C4:.5 D4:1 D4:.5 | E4:1.5 C4:1.5 | "
         "C4:1 C4:.5 D4:1 D4:.5 | E4:.5 G4:.5 E4:.5 C4:1.5 | A4:1.5 D4:1 F4:.5 | E4:1.5 C4:1.5",
         "C C C C G G C C C C C C F G C C", chord_beats=1.5, beats_per_bar=3, passes=4, lead=CLARINET,
         lead2=MUSIC_BOX, comp=PIZZICATO, drums=SHUFFLE, transpose=12),
    song("Skip to My Lou", "traditional American", 120,
         "E4:.5 E4:.5 C4:.5 C4:.5 E4:.5 E4:.5 G4 | D4:.5 D4:.5 B3:.5 B3:.5 D4:.5 D4:.5 F4 | "
         "E4:.5 E4:.5 C4:.5 C4:.5 E4:.5 E4:.5 G4 | D4:.5 E4:.5 F4:.5 E4:.5 D4 C4",
         "C C G G C C G C", passes=4, lead=FIDDLE, lead2=ACCORDION, comp=BANJO, transpose=12),
    song("Oh! Susanna", "Stephen Foster (1848)", 120,
         "E4 G4 G4:1.5 A4:.5 | G4 E4 C4:1.5 D4:.5 | E4 E4 D4 C4 | D4:3 C4:.5 D4:.5 | E4 G4 G4:1.5 A4:.5 | "
         "G4 E4 C4:1.5 D4:.5 | E4 E4 D4 D4 | C4:3 r | F4:2 F4:2 | A4 A4:2 A4 | G4 G4 E4 C4 | "
         "D4:3 C4:.5 D4:.5 | E4 G4 G4:1.5 A4:.5 | G4 E4 C4:1.5 D4:.5 | E4 E4 D4 D4 | C4:3 C4:.5 D4:.5",
         "C C C G C C G C F F C G C C G C", chord_beats=4, passes=1, lead=HARMONICA, comp=BANJO,
         transpose=12),
    song("Bibo's Bounce", "our own melody", 124,
         "C5 E5 G5 E5 | F5 A5 G5:2 | E5 G5 C6 G5 | A5:.5 G5:.5 F5 E5:2 | D5 F5 A5 F5 | G5 B4 D5:2 | "
         "E5:.5 F5:.5 G5 E5 C5 | D5:2 G4:2 | C5 E5 G5 E5 | F5 A5 G5:2 | E5 G5 C6 G5 | A5:.5 G5:.5 F5 E5:2 | "
         "F5 A5 F5 D5 | E5 G5 E5 C5 | D5:.5 E5:.5 F5 D5 B4 | C5:4",
         "C C F C C C F C Dm Dm G G C C G G C C F C C C F C F F C C G G C C", passes=1, lead=VIBES,
         comp=PIANO, bass=FINGER_BASS),
    # Lantern songs: our own melodies in maqam flavours, with a darbuka rhythm.
    song("Fanous Lights (maqam Hijaz)", "our own melody", 104,
         "D5 Eb5 F#5 G5 | A5:2 G5 F#5 | G5 F#5 Eb5 F#5 | D5:4 | A5 Bb5 A5 G5 | F#5 G5 A5:2 | "
         "G5:.5 F#5:.5 Eb5 F#5 G5 | F#5:2 D5:2 | D6 C6 Bb5 A5 | Bb5 A5 G5:2 | A5 G5 F#5 Eb5 | F#5:2 G5:2 | "
         "A5:.5 Bb5:.5 A5 G5 F#5 | G5 F#5 Eb5:2 | D5 Eb5 F#5 Eb5 | D5:4",
         "D D Cm D D D Cm D Gm Gm Cm D D Gm Cm D", chord_beats=4, passes=1, lead=FLUTE, double=KOTO,
         comp=HARP, drums=MAQSUM, drone="D3 A3"),
    song("Crescent Moon (maqam Bayati)", "our own melody", 96,
         "A4 G4 F4 Ed4 | D4:2 F4 G4 | A4 Bb4 A4 G4 | A4:4 | C5 Bb4 A4 G4 | A4:.5 Bb4:.5 A4 G4 F4 | "
         "G4 F4 Ed4 F4 | D4:4 | D5 C5 Bb4 A4 | Bb4 A4 G4:2 | G4 A4 Bb4 C5 | A4:4 | G4 A4 F4 G4 | "
         "Ed4 F4 D4:2 | F4:.5 G4:.5 A4 G4 Ed4 | D4:4",
         "- - - - - - - - - - - - - - - -", chord_beats=4, passes=1, lead=SHAKUHACHI, double=KOTO,
         comp=HARP, drums=MAQSUM, transpose=12, drone="D3 A3"),
    song("Lantern Parade (maqam Nahawand)", "our own melody", 116,
         "C5 D5 Eb5 F5 | G5:2 G5:2 | Ab5 G5 F5 Eb5 | G5:4 | F5 Eb5 D5 Eb5 | F5 G5 Ab5:2 | "
         "G5:.5 F5:.5 Eb5 D5 B4 | C5:4 | Eb5 Eb5 D5 C5 | D5 Eb5 F5:2 | Ab5 G5 F5 Eb5 | D5:2 G5:2 | "
         "C6 B5 Ab5 G5 | Ab5 G5 F5 Eb5 | D5:.5 Eb5:.5 F5 D5 B4 | C5:4",
         "Cm Cm Fm G Fm Fm G Cm Cm Fm Fm G Ab Fm G Cm", chord_beats=4, passes=1, lead=OBOE, double=PIZZICATO,
         comp=ACCORDION, drums=MARCH),
    song("Little Drum (maqam Kurd)", "our own melody", 108,
         "D5 Eb5 D5 C5 | D5:2 r:2 | F5 G5 F5 Eb5 | D5:2 r:2 | A5 G5 F5 G5 | A5 Bb5 A5:2 | "
         "G5:.5 F5:.5 Eb5 F5 Eb5 | D5:4 | D5:.5 D5:.5 F5 D5:.5 D5:.5 G5 | F5 Eb5 D5:2 | A5:.5 A5:.5 C6 Bb5 A5 | "
         "G5:2 A5:2 | Bb5 A5 G5 F5 | G5 F5 Eb5:2 | F5:.5 Eb5:.5 D5 Eb5 C5 | D5:4",
         "Dm Dm Eb Dm Dm Gm Cm Dm Dm Eb F Gm Gm Cm Cm Dm", chord_beats=4, passes=1, lead=CLARINET, double=KOTO,
         comp=HARP, drums=MAQSUM, drone="D3"),
    song("Festival Stars (maqam Rast)", "our own melody", 112,
         "C5 D5 Ed5 F5 | G5:2 F5 Ed5 | F5 G5 A5 G5 | G5:4 | A5 Bd5 C6 Bd5 | A5 G5 F5:2 | Ed5 F5 G5 Ed5 | "
         "D5:4 | G5:.5 A5:.5 G5 F5 Ed5 | F5 G5 A5:2 | Bd5 A5 G5 F5 | G5:2 C6:2 | C6 Bd5 A5 G5 | "
         "F5 Ed5 D5 Ed5 | F5 Ed5 D5:.5 Ed5:.5 D5 | C5:4",
         "- - - - - - - - - - - - - - - -", chord_beats=4, passes=1, lead=FLUTE, double=KOTO, comp=HARP,
         drums=MAQSUM, drone="C3 G3"),
    # The menus' music: slow, a music box over a harp, nothing that calls for attention.
    song("Bibo's Garden", "our own melody", 84,
         "E5 G5 C6:2 | B5 A5 G5:2 | A5 F5 D5 F5 | E5:4 | C5 E5 G5 E5 | F5 D5 B4 D5 | C5 D5 E5 D5 | C5:4",
         "C G Dm C C G C C", chord_beats=4, passes=2, lead=MUSIC_BOX, lead2=CELESTA, comp=HARP, drums=GENTLE),
]
