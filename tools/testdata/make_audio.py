#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the small sound files of tests/data/audio/ that the audio tests load.

WAV files come from scipy, an encoder independent of the engine's; the OGG file is written through
libsndfile (ctypes), which needs no Vorbis tools, and its stream's serial number (random in libsndfile)
is then set to 1, so every run writes the same bytes. Needs Debian's python3-numpy and python3-scipy, so
run it with /usr/bin/python3 (from any folder).
"""
import ctypes
import ctypes.util
import pathlib

import numpy as np
from scipy.io import wavfile

OUT = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "audio"


def to_pcm16(x):
    return np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype(np.int16)


def tone_stereo_22050():
    """0.5 s at 22050 Hz: left 0.5*sin(440 Hz), right 0.25*sin(660 Hz)."""
    rate = 22050
    t = np.arange(rate // 2) / rate
    left = 0.5 * np.sin(2 * np.pi * 440 * t)
    right = 0.25 * np.sin(2 * np.pi * 660 * t)
    wavfile.write(OUT / "tone_stereo_22050.wav", rate, to_pcm16(np.stack([left, right], axis=1)))


def mic_source_stereo_16000():
    """2 s at 16000 Hz of s(t) = (0.2 + 0.15 t) sin(200 Hz): left s, right s/2. The rising envelope
    makes every period different, so a recording that starts at the wrong sample cannot match."""
    rate = 16000
    t = np.arange(2 * rate) / rate
    s = (0.2 + 0.15 * t) * np.sin(2 * np.pi * 200 * t)
    wavfile.write(OUT / "mic_source_stereo_16000.wav", rate, to_pcm16(np.stack([s, 0.5 * s], axis=1)))


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


def tone_mono_44100_ogg():
    """0.25 s at 44100 Hz, mono 0.5*sin(440 Hz), Vorbis in OGG."""
    sf = ctypes.CDLL(ctypes.util.find_library("sndfile"))
    sf.sf_open.restype = ctypes.c_void_p
    sf.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    sf.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    sf.sf_close.argtypes = [ctypes.c_void_p]
    sfm_write, sf_format_ogg, sf_format_vorbis = 0x20, 0x200000, 0x0060
    rate = 44100
    t = np.arange(rate // 4) / rate
    samples = (0.5 * np.sin(2 * np.pi * 440 * t)).astype(np.float32)
    info = SfInfo(0, rate, 1, sf_format_ogg | sf_format_vorbis, 0, 0)
    handle = sf.sf_open(str(OUT / "tone_mono_44100.ogg").encode(), sfm_write, ctypes.byref(info))
    if not handle:
        raise RuntimeError("libsndfile could not open the OGG file for writing")
    sf.sf_writef_float(handle, samples.ctypes.data_as(ctypes.POINTER(ctypes.c_float)), len(samples))
    sf.sf_close(handle)
    path = OUT / "tone_mono_44100.ogg"
    path.write_bytes(with_ogg_serial(path.read_bytes(), 1))


def ogg_crc(page):
    """The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, initial value 0."""
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def with_ogg_serial(data, serial):
    """data (one logical Ogg stream) with every page's serial number set to serial and its checksum redone."""
    out = bytearray(data)
    at = 0
    while at < len(out):
        if out[at:at + 4] != b"OggS":
            raise RuntimeError(f"no Ogg page at byte {at}")
        segments = out[at + 26]
        size = 27 + segments + sum(out[at + 27:at + 27 + segments])
        out[at + 14:at + 18] = serial.to_bytes(4, "little")
        out[at + 22:at + 26] = bytes(4)
        out[at + 22:at + 26] = ogg_crc(out[at:at + size]).to_bytes(4, "little")
        at += size
    return bytes(out)


def garbage():
    """Bytes that no sound format recognises, under a .wav name."""
    (OUT / "garbage.wav").write_bytes(b"this is not a sound file, only text pretending to be one\n" * 8)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    tone_stereo_22050()
    mic_source_stereo_16000()
    tone_mono_44100_ogg()
    garbage()
