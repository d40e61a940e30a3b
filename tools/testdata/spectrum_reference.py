#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes tests/data/spectrum/reference.csv: expected magnitude spectra of sine inputs.

The C++ test rebuilds each input from its row (bins, frequency, amplitude, phase), runs
eng::ComputeSpectrum on it and compares every bin with the values computed here by
scipy.signal.get_window and numpy.fft.rfft, independently of the engine's code.

Input of a row, N = 2 * bins samples, n = 0..N-1 (frequency in bins, i.e. cycles per N samples):
    x[n] = float32(amplitude * sin(2 * pi * frequency * n / N + phase))
Expected: |rfft(x * w)[k]| / sum(w) for k = 0..bins-1, w the symmetric window of N points.

Sines and cosines come from the C library, one value at a time: numpy's AVX-512 versions round the last
bit differently, which changed the faintest bins from one machine to the next. The cosine-sum windows are
summed here as scipy.signal.windows sums them and checked against scipy.signal.get_window.

Run from anywhere with Debian's python3-numpy and python3-scipy:
    /usr/bin/python3 tools/testdata/spectrum_reference.py
"""
import math
import pathlib

import numpy as np
import scipy.signal

# Engine window name -> scipy.signal.get_window name.
WINDOWS = {
    "Rectangular": "boxcar",
    "Triangle": "triang",
    "Hamming": "hamming",
    "Hanning": "hann",
    "Blackman": "blackman",
    "BlackmanHarris": "blackmanharris",
}

# (bins, frequency in bins, amplitude, phase in radians), run with every window.
CASES_EVERY_WINDOW = [
    (64, 5.0, 1.0, 0.0),          # on a bin
    (64, 20.0, 0.25, 1.1),        # on a bin, small amplitude
    (64, 12.37, 0.8, 0.4),        # between bins
    (64, 30.5, 2.0, 2.0),         # half-way between bins: the largest scalloping loss
    (64, 0.0, 0.5, np.pi / 2),    # a constant (0 Hz)
    (64, 62.8, 0.6, 0.3),         # just below half the sampling rate
    (256, 100.3, 0.6, 0.7),
]
# The benchmarked configuration, once.
CASES_ONE_WINDOW = [("BlackmanHarris", 1024, 300.71, 0.9, 1.3)]

# scipy.signal.windows' coefficients of the cosine-sum windows (a0, a1, ...), of cos(k * x), x in [-pi, pi].
COSINE_SUMS = {
    "hamming": [0.54, 1.0 - 0.54],
    "hann": [0.5, 1.0 - 0.5],
    "blackman": [0.42, 0.50, 0.08],
    "blackmanharris": [0.35875, 0.48829, 0.14128, 0.01168],
}

OUTPUT = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "spectrum" / "reference.csv"


def libm(function, values):
    return np.array([function(v) for v in values])


def window_of(name, size):
    w = scipy.signal.get_window(name, size, fftbins=False)
    if name not in COSINE_SUMS:
        return w
    x = np.linspace(-np.pi, np.pi, size)
    summed = np.zeros(size)
    for k, a in enumerate(COSINE_SUMS[name]):
        summed += a * libm(math.cos, k * x)
    assert np.allclose(summed, w, rtol=0, atol=1e-12), f"{name} window differs from scipy's"
    return summed


def expected_spectrum(window, bins, frequency, amplitude, phase):
    size = 2 * bins
    n = np.arange(size)
    samples = (amplitude * libm(math.sin, 2 * np.pi * frequency * n / size + phase)).astype(np.float32)
    w = window_of(WINDOWS[window], size)
    spectrum = np.fft.rfft(samples.astype(np.float64) * w)
    return np.abs(spectrum[:bins]) / w.sum()


def main():
    rows = [(window, *case) for case in CASES_EVERY_WINDOW for window in WINDOWS]
    rows += CASES_ONE_WINDOW
    lines = ["window,bins,frequency,amplitude,phase,expected..."]
    for window, bins, frequency, amplitude, phase in rows:
        values = expected_spectrum(window, bins, frequency, amplitude, phase)
        fields = [window, str(bins), repr(frequency), repr(amplitude), repr(float(phase))]
        fields += [f"{v:.8g}" for v in values]
        lines.append(",".join(fields))
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_text("\n".join(lines) + "\n")
    print(f"wrote {len(rows)} cases to {OUTPUT}")


if __name__ == "__main__":
    main()
