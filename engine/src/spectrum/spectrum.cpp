// SPDX-License-Identifier: MIT
#include "engine/spectrum.h"

#include <kissfft/kiss_fftr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/log.h"

namespace eng {
namespace {

// Turns the newest audio samples into a magnitude spectrum and maps window names to their enum
// values. A request is checked first, then a plan for its bin count and window is found or built,
// the samples are weighted by the plan's table, and kissfft transforms them. Plans stay cached in
// the analyzer and hold scratch buffers that every run overwrites, so one analyzer must not run on
// two threads at once. The free function at the end avoids that with an analyzer per thread.
struct WindowName {
  std::string_view name;
  FFTWindow window;
};

constexpr std::array<WindowName, 6> kWindowNames{{
    {"Rectangular", FFTWindow::Rectangular},
    {"Triangle", FFTWindow::Triangle},
    {"Hamming", FFTWindow::Hamming},
    {"Hanning", FFTWindow::Hanning},
    {"Blackman", FFTWindow::Blackman},
    {"BlackmanHarris", FFTWindow::BlackmanHarris},
}};

/// a0 - a1 cos(x) + a2 cos(2x) - a3 cos(3x): the cosine-sum windows at phase x.
double CosineSum(double a0, double a1, double a2, double a3, double x) {
  return a0 - a1 * std::cos(x) + a2 * std::cos(2.0 * x) - a3 * std::cos(3.0 * x);
}

// The phase reaches a full turn at the last sample, so the tables are symmetric. Triangle never
// touches zero: with size 128 it starts at 1 - 127/128 = 1/128 and peaks at 127/128.
double WindowValue(FFTWindow window, int n, int size) {
  const double x = 2.0 * std::numbers::pi * n / (size - 1);
  switch (window) {
    case FFTWindow::Rectangular: return 1.0;
    case FFTWindow::Triangle: return 1.0 - std::abs(2.0 * n - (size - 1)) / size;
    case FFTWindow::Hamming: return CosineSum(0.54, 0.46, 0.0, 0.0, x);
    case FFTWindow::Hanning: return CosineSum(0.5, 0.5, 0.0, 0.0, x);
    case FFTWindow::Blackman: return CosineSum(0.42, 0.5, 0.08, 0.0, x);
    case FFTWindow::BlackmanHarris: return CosineSum(0.35875, 0.48829, 0.14128, 0.01168, x);
  }
  return 1.0;
}

// A power of two shares no bit with its predecessor: 64 & 63 is 0, while 96 & 95 is 64.
bool IsValidBinCount(int bins) {
  return bins >= kMinSpectrumBins && bins <= kMaxSpectrumBins && (bins & (bins - 1)) == 0;
}

struct FftDeleter {
  void operator()(kiss_fftr_state* cfg) const { kiss_fftr_free(cfg); }
};

}  // namespace

// The match is exact, case included; on failure `out` keeps its old value.
bool ParseFFTWindow(std::string_view name, FFTWindow* out) {
  for (const auto& entry : kWindowNames) {
    if (entry.name == name) {
      *out = entry.window;
      return true;
    }
  }
  return false;
}

struct SpectrumAnalyzer::Plan {
  int bins = 0;
  FFTWindow window = FFTWindow::Rectangular;
  std::unique_ptr<kiss_fftr_state, FftDeleter> fft;
  std::vector<float> windowTable;  // 2*bins coefficients
  float invWindowSum = 1.0f;
  std::vector<float> windowed;            // scratch: 2*bins windowed samples
  std::vector<kiss_fft_cpx> frequencies;  // scratch: bins+1 complex outputs
};

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;
SpectrumAnalyzer::SpectrumAnalyzer(SpectrumAnalyzer&&) noexcept = default;
SpectrumAnalyzer& SpectrumAnalyzer::operator=(SpectrumAnalyzer&&) noexcept = default;

// The returned pointer stays valid as the cache grows, since each plan has its own allocation. A
// failed allocation caches nothing, so the next call tries again.
SpectrumAnalyzer::Plan* SpectrumAnalyzer::FindOrBuildPlan(int bins, FFTWindow window) {
  for (auto& plan : plans_) {
    if (plan->bins == bins && plan->window == window) return plan.get();
  }
  const int size = 2 * bins;
  auto plan = std::make_unique<Plan>();
  plan->fft.reset(kiss_fftr_alloc(size, 0, nullptr, nullptr));
  if (!plan->fft) {
    LogWarning("SPECTRUM: could not allocate an FFT of " + std::to_string(size) + " points");
    return nullptr;
  }
  plan->bins = bins;
  plan->window = window;
  plan->windowTable.resize(size);
  double sum = 0.0;
  for (int n = 0; n < size; ++n) {
    plan->windowTable[n] = static_cast<float>(WindowValue(window, n, size));
    sum += plan->windowTable[n];
  }
  // Dividing by the window's sum makes levels comparable between windows: a constant input of 1.0
  // gives 1.0 in bin 0 whichever is used.
  plan->invWindowSum = static_cast<float>(1.0 / sum);
  plan->windowed.resize(size);
  plan->frequencies.resize(bins + 1);
  plans_.push_back(std::move(plan));
  return plans_.back().get();
}

bool SpectrumAnalyzer::Compute(const float* samples, int count, FFTWindow window, float* out, int bins) {
  if (out == nullptr) {
    LogWarning("SPECTRUM: no output buffer");
    return false;
  }
  // Cleared before the other checks, so a refused call leaves silence, not stale values; `out`
  // must hold `bins` floats even then.
  if (bins > 0) std::fill(out, out + bins, 0.0f);
  if (!IsValidBinCount(bins)) {
    LogWarning("SPECTRUM: bins must be a power of two in 64..8192, got " + std::to_string(bins));
    return false;
  }
  if (samples == nullptr) {
    LogWarning("SPECTRUM: no samples");
    return false;
  }
  if (count < 2 * bins) {
    LogWarning("SPECTRUM: " + std::to_string(bins) + " bins need " + std::to_string(2 * bins) +
               " samples, got " + std::to_string(count));
    return false;
  }
  Plan* plan = FindOrBuildPlan(bins, window);
  if (plan == nullptr) return false;

  // With 1000 samples and 64 bins, reading starts at sample 872.
  const float* last = samples + (count - 2 * bins);
  for (int n = 0; n < 2 * bins; ++n) plan->windowed[n] = last[n] * plan->windowTable[n];
  kiss_fftr(plan->fft.get(), plan->windowed.data(), plan->frequencies.data());
  // The transform yields bins + 1 values; the last, at half the sample rate, is left out.
  for (int k = 0; k < bins; ++k) {
    const kiss_fft_cpx c = plan->frequencies[k];
    out[k] = std::sqrt(c.r * c.r + c.i * c.i) * plan->invWindowSum;
  }
  return true;
}

bool ComputeSpectrum(const float* samples, int count, FFTWindow window, float* out, int bins) {
  thread_local SpectrumAnalyzer analyzer;
  return analyzer.Compute(samples, count, window, out, bins);
}

}  // namespace eng
