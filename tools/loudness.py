# SPDX-License-Identifier: MIT
"""Bibo's loudness plan and the meter the asset tools level their sounds with.

Every sound is measured as EBU R 128 / ITU-R BS.1770 integrated loudness (LUFS) and true peak (dBTP)
by libebur128, the same library the loudness test in tests/ uses. A sound shorter than one 400 ms
gating block is measured as if followed by silence up to 400 ms, so a click counts as loud as it sounds
next to a longer chime.

Debian packages: libebur128-1 (libebur128-dev brings it), sox, python3-numpy.
  /usr/bin/python3 tools/loudness.py data/assets/audio     # lists every sound's level
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

# The plan (README, "Loudness"). Songs everywhere play at one level; speech and the replay of the child's
# voice sit with them; effects sit a little under them so a pop never drowns a song.
SONG_LUFS = -16.0
SPEECH_LUFS = -16.0
EFFECT_LUFS = -21.0
TRUE_PEAK_DBTP = -1.5  # aimed under the plan's -1 dBTP ceiling: a lossy encoder adds a few tenths

_MODE_I = (1 << 2) | 1
_MODE_TRUE_PEAK = (1 << 5) | 1 | ((1 << 4) | 1)
_GATE_BLOCK_S = 0.4


def _library():
    path = ctypes.util.find_library("ebur128") or "libebur128.so.1"
    lib = ctypes.CDLL(path)
    lib.ebur128_init.restype = ctypes.c_void_p
    lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.ebur128_add_frames_double.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]
    lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
    lib.ebur128_true_peak.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(ctypes.c_double)]
    lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
    return lib


_lib = None


def measure(samples, rate):
    """(integrated loudness in LUFS, true peak in dBTP) of mono or (frames, channels) float samples, as
    two speakers play them: a mono sound is measured on both channels."""
    global _lib
    if _lib is None:
        _lib = _library()
    x = np.asarray(samples, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    if x.shape[1] == 1:
        x = np.repeat(x, 2, axis=1)  # a mono clip plays on both speakers
    short = int(np.ceil(_GATE_BLOCK_S * rate)) - len(x)
    if short > 0:
        x = np.concatenate([x, np.zeros((short, x.shape[1]))])
    x = np.ascontiguousarray(x)
    state = ctypes.c_void_p(_lib.ebur128_init(x.shape[1], rate, _MODE_I | _MODE_TRUE_PEAK))
    _lib.ebur128_add_frames_double(state, x.ctypes.data_as(ctypes.POINTER(ctypes.c_double)), len(x))
    loudness = ctypes.c_double()
    _lib.ebur128_loudness_global(state, ctypes.byref(loudness))
    peak = 0.0
    for channel in range(x.shape[1]):
        p = ctypes.c_double()
        _lib.ebur128_true_peak(state, channel, ctypes.byref(p))
        peak = max(peak, p.value)
    _lib.ebur128_destroy(ctypes.byref(state))
    return loudness.value, (20 * np.log10(peak) if peak > 0 else -np.inf)


def read(path):
    """(samples as (frames, channels) floats, rate) of any file sox reads."""
    channels, rate = (int(subprocess.run(["sox", "--i", flag, path], check=True, capture_output=True,
                                         text=True).stdout) for flag in ("-c", "-r"))
    raw = subprocess.run(["sox", path, "-t", "f32", "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(np.float64).reshape(-1, channels), rate


def level_to(samples, rate, target_lufs, peak_dbtp=TRUE_PEAK_DBTP):
    """Scales to target_lufs; a sound whose true peak would then pass peak_dbtp is rounded off at its
    peaks by a soft limiter first, so it still reaches the target (the level the plan promises)."""
    x = np.asarray(samples, dtype=np.float64)
    for _ in range(8):
        loudness, peak = measure(x, rate)
        gain = target_lufs - loudness
        if peak + gain <= peak_dbtp:
            return x * 10 ** (gain / 20)
        x = soft_limit(x * 10 ** (gain / 20), 10 ** ((peak_dbtp - 0.3) / 20), rate)
    loudness, peak = measure(x, rate)
    return x * 10 ** (min(target_lufs - loudness, peak_dbtp - peak) / 20)


def _min_ahead(a, width):
    """out[n] = min(a[n : n + width]), past the end counting as 1 (no reduction)."""
    out = a.copy()
    span = 1
    while span < width:
        step = min(span, width - span)
        out[:-step] = np.minimum(out[:-step], out[step:])
        span += step
    return out


def _true_peaks(x, block=1 << 16, margin=64):
    """Per sample, the largest magnitude of the signal 4x oversampled around it, over all channels;
    worked out in blocks so that a whole song fits in memory."""
    x = x if x.ndim == 2 else x[:, None]
    n = len(x)
    out = np.empty(n)
    for start in range(0, n, block):
        lo, hi = max(0, start - margin), min(n, start + block + margin)
        part = x[lo:hi]
        up = np.fft.irfft(np.fft.rfft(part, axis=0), 4 * len(part), axis=0) * 4
        peaks = np.max(np.abs(up).reshape(len(part), 4, -1), axis=(1, 2))
        out[start:min(n, start + block)] = peaks[start - lo:start - lo + min(block, n - start)]
    return out


def soft_limit(x, ceiling, rate, attack_s=0.003, hold_s=0.03):
    """A look-ahead limiter on true peaks: the gain glides down over attack_s before a peak that would
    pass ceiling, holds for hold_s and glides back, so speech keeps its shape instead of being clipped."""
    x = np.asarray(x, dtype=np.float64)
    need = np.minimum(1.0, ceiling / np.maximum(_true_peaks(x), 1e-12))
    attack, hold = max(1, int(attack_s * rate)), max(1, int(hold_s * rate))
    ahead = _min_ahead(np.concatenate([need, np.ones(attack)]), attack)[: len(need)]
    held = _min_ahead(np.concatenate([np.ones(hold), ahead])[::-1], hold + 1)[::-1][hold:]
    # a moving average of minima taken over the window it averages stays under every one of them
    cumulative = np.concatenate([[0.0], np.cumsum(np.concatenate([np.full(attack - 1, held[0]), held]))])
    gain = (cumulative[attack:] - cumulative[:-attack]) / attack
    return x * (gain[:, None] if x.ndim == 2 else gain)


def write_wav(samples, rate, path):
    """16-bit PCM WAV, mono or (frames, channels)."""
    x = np.asarray(samples, dtype=np.float64)
    x = x if x.ndim == 2 else x[:, None]
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(np.round(np.clip(x, -1, 1) * 32767).astype("<i2").tobytes())


def write_ogg(samples, rate, path, target_lufs, oggenc_args):
    """Encodes to Ogg Vorbis at target_lufs. The encoder moves a clip's gated loudness (a short one's
    by most of a decibel), so what it wrote is measured and encoded again with the level corrected.
    Returns the written file's (LUFS, dBTP)."""
    x = np.asarray(samples, dtype=np.float64)
    for _ in range(4):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "sound.wav")
            write_wav(x, rate, wav)
            subprocess.run(["oggenc", "-Q", "--serial", "1"] + list(oggenc_args) + ["-o", path, wav], check=True)
        lufs, peak = measure(*read(path))
        off = target_lufs - lufs
        if abs(off) <= 0.2 or peak + off > TRUE_PEAK_DBTP:
            return lufs, peak
        x = x * 10 ** (off / 20)
    return lufs, peak


def main(folders):
    for folder in folders:
        for root, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                if name.endswith((".wav", ".ogg")):
                    path = os.path.join(root, name)
                    samples, rate = read(path)
                    loudness, peak = measure(samples, rate)
                    print(f"{os.path.relpath(path, folder)}\t{rate}\t{loudness:.1f} LUFS\t{peak:.1f} dBTP")


if __name__ == "__main__":
    main(sys.argv[1:] or [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "audio")])
