// SPDX-License-Identifier: MIT
#pragma once
// Magnitude spectrum of audio samples (for visualisers reacting to sound).
//
// Windows, symmetric over N points, n = 0..N-1, with c(m) = cos(2*pi*m*n / (N-1)):
//   Rectangular     w[n] = 1
//   Triangle        w[n] = 1 - |2n - (N-1)| / N            (N even; never reaches zero)
//   Hamming         w[n] = 0.54 - 0.46 c(1)
//   Hanning         w[n] = 0.5 - 0.5 c(1)
//   Blackman        w[n] = 0.42 - 0.5 c(1) + 0.08 c(2)
//   BlackmanHarris  w[n] = 0.35875 - 0.48829 c(1) + 0.14128 c(2) - 0.01168 c(3)   (4-term)
//
// Normalisation: with N = 2*bins windowed samples and X the real FFT of them,
//   out[k] = |X_k| / sum(w),   k = 0..bins-1,
// which corrects each window's coherent gain: a sine of amplitude A centred on bin k (0 < k < bins)
// reads A/2 with any window, and a constant A reads A in bin 0. Bin k is centred on
// k * sampleRate / N Hz; the Nyquist bin is dropped so that the bands are `bins` equal steps.
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

/// Smallest and largest accepted band count (both powers of two).
inline constexpr int kMinSpectrumBins = 64;
inline constexpr int kMaxSpectrumBins = 8192;

/// Parses "Rectangular", "Triangle", "Hamming", "Hanning", "Blackman", "BlackmanHarris" (exact case);
/// false if unknown, leaving `out` unchanged.
bool ParseFFTWindow(std::string_view name, FFTWindow* out);

/// Magnitude spectrum of the last 2*bins samples in `samples` (count >= 2*bins; bins a power of two,
/// 64..8192): `bins` equal bands from 0 Hz up to half the sampling rate, lowest first, into `out`
/// (normalised as described at the top of this header; same unit as the samples).
/// Returns false (and leaves out zeroed) when bins is not a power of two in range, when there are
/// fewer than 2*bins samples or when `samples` is null. Uses a per-thread SpectrumAnalyzer.
bool ComputeSpectrum(const float* samples, int count, FFTWindow window, float* out, int bins);

/// Computes spectra like ComputeSpectrum while keeping the FFT plan, window table and scratch buffers
/// of every (bins, window) pair it has seen, so repeated calls allocate nothing. Not thread-safe:
/// use one analyzer per thread.
class SpectrumAnalyzer {
 public:
  SpectrumAnalyzer();
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(SpectrumAnalyzer&&) noexcept;
  SpectrumAnalyzer& operator=(SpectrumAnalyzer&&) noexcept;
  SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
  SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

  /// Same contract as ComputeSpectrum; the first call for a (bins, window) pair builds its plan.
  bool Compute(const float* samples, int count, FFTWindow window, float* out, int bins);

 private:
  struct Plan;
  Plan* FindOrBuildPlan(int bins, FFTWindow window);

  std::vector<std::unique_ptr<Plan>> plans_;
};

}  // namespace eng
