// SPDX-License-Identifier: MIT
#include "audio/sinc_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace eng {
namespace {

constexpr double kCutoff = 0.9;     // of the lower of the two Nyquist frequencies
constexpr double kHalfSpan = 32.0;  // input frames each side of the output at ratio 1 and above
constexpr int kMaxHalf = 64;        // taps each side at most: ratios under 0.5 get a shorter window
constexpr int kPhases = 128;        // tabulated positions per input frame
constexpr double kKaiserBeta = 10.0;  // about 100 dB of stop-band
constexpr int kCapacity = 1024 + 3 * kMaxHalf;  // frames held per channel
constexpr int kWindowPoints = 4096;

using Double2 = double __attribute__((vector_size(16)));
using Mask2 = long long __attribute__((vector_size(16)));

// I0(x) of two x at once, by its power series: each lane stops adding once its terms no longer count,
// so each sum is the one of that x alone, to the bit. The lanes' divisions overlap instead of each
// waiting for the one before.
Double2 BesselI0(Double2 x) {
  Double2 sum = {1, 1}, term = sum;
  Mask2 done = {0, 0};
  for (int k = 1; k < 40; ++k) {
    const Double2 half = x / static_cast<double>(2 * k);
    term *= half * half;
    sum = done ? sum : sum + term;
    done |= term < sum * 1e-17;
    if (done[0] && done[1]) break;
  }
  return sum;
}

// The Kaiser window at |u| <= 1, from a table made on first use (Prepare makes it on the main thread).
double Kaiser(double u) {
  static const std::vector<double> window = [] {
    std::vector<double> w(kWindowPoints + 2);
    const double peak = BesselI0(Double2{kKaiserBeta, kKaiserBeta})[0];
    for (int i = 0; i <= kWindowPoints; i += 2) {
      Double2 at{};
      for (int lane = 0; lane < 2; ++lane) {
        const double v = static_cast<double>(std::min(i + lane, kWindowPoints)) / kWindowPoints;
        at[lane] = kKaiserBeta * std::sqrt(std::max(0.0, 1 - v * v));
      }
      const Double2 value = BesselI0(at);
      for (int lane = 0; lane < 2 && i + lane <= kWindowPoints; ++lane) w[i + lane] = value[lane] / peak;
    }
    w[kWindowPoints + 1] = 0;
    return w;
  }();
  const double x = std::min(std::abs(u), 1.0) * kWindowPoints;
  const int i = static_cast<int>(x);
  return window[i] + (x - i) * (window[i + 1] - window[i]);
}

using Float4 = float __attribute__((vector_size(16)));

// Sum of a[i] * b[i] for n a multiple of 8.
float Dot(const float* a, const float* b, int n) {
  Float4 sum0{}, sum1{};
  for (int i = 0; i < n; i += 8) {
    Float4 a0, a1, b0, b1;
    std::memcpy(&a0, a + i, sizeof a0);
    std::memcpy(&a1, a + i + 4, sizeof a1);
    std::memcpy(&b0, b + i, sizeof b0);
    std::memcpy(&b1, b + i + 4, sizeof b1);
    sum0 += a0 * b0;
    sum1 += a1 * b1;
  }
  const Float4 sum = sum0 + sum1;
  return sum[0] + sum[1] + sum[2] + sum[3];
}

}  // namespace

void SincResampler::Prepare(int channels) {
  channels_ = channels;
  frames_.assign(static_cast<size_t>(kCapacity) * channels, 0.0f);
  table_.assign(static_cast<size_t>(kPhases + 1) * 2 * kMaxHalf, 0.0f);
  coefs_.assign(2 * kMaxHalf, 0.0f);
  tableRatio_ = 0;
  Kaiser(0);
  Reset();
}

void SincResampler::Reset() {
  for (int c = 0; c < channels_; ++c) std::fill_n(frames_.data() + static_cast<size_t>(c) * kCapacity, kMaxHalf, 0.0f);
  held_ = kMaxHalf;
  frame_ = kMaxHalf;
  fraction_ = 0;
  ending_ = false;
  end_ = 0;
}

void SincResampler::Tabulate(double ratio) {
  tableRatio_ = ratio;
  const double scale = std::min(1.0, ratio);
  const double span = std::min(kHalfSpan / scale, static_cast<double>(kMaxHalf));
  half_ = std::min(kMaxHalf, (static_cast<int>(std::ceil(span)) + 3) / 4 * 4);
  taps_ = 2 * half_;
  const double cutoff = kCutoff * scale;
  // Along a row the sine's angle steps by a constant, so it is rotated rather than computed per tap.
  const double turn = std::numbers::pi * cutoff;
  const double turnSin = std::sin(turn), turnCos = std::cos(turn);
  for (int p = 0; p <= kPhases; ++p) {
    float* row = table_.data() + static_cast<size_t>(p) * taps_;
    const double x0 = (1 - half_) - static_cast<double>(p) / kPhases;
    double sine = std::sin(turn * x0), cosine = std::cos(turn * x0);
    for (int k = 0; k < taps_; ++k) {
      const double x = x0 + k;
      const double y = turn * x;
      const double sinc = std::abs(y) < 1e-9 ? 1 : sine / y;
      row[k] = std::abs(x) >= span ? 0.0f : static_cast<float>(cutoff * sinc * Kaiser(x / span));
      const double nextSine = sine * turnCos + cosine * turnSin;
      cosine = cosine * turnCos - sine * turnSin;
      sine = nextSine;
    }
  }
}

void SincResampler::Tune(double ratio) {
  if (ratio != tableRatio_) Tabulate(ratio);
}

void SincResampler::Process(Step& step) {
  step.inUsed = step.outMade = 0;
  Tune(step.ratio);
  if (!ending_) {
    const int taken = std::clamp(kCapacity - kMaxHalf - held_, 0, step.inFrames);
    for (int c = 0; c < channels_; ++c) {
      float* dst = frames_.data() + static_cast<size_t>(c) * kCapacity + held_;
      for (int f = 0; f < taken; ++f) dst[f] = step.in[static_cast<size_t>(f) * channels_ + c];
    }
    held_ += taken;
    step.inUsed = taken;
    if (step.endOfInput && taken == step.inFrames) {
      // Silence follows the input, so the filter's tail can drain.
      ending_ = true;
      end_ = held_;
      for (int c = 0; c < channels_; ++c)
        std::fill_n(frames_.data() + static_cast<size_t>(c) * kCapacity + held_, kMaxHalf, 0.0f);
    }
  }
  const double advance = 1.0 / step.ratio;
  while (step.outMade < step.outFrames) {
    if (ending_ ? frame_ >= end_ : frame_ + half_ >= held_) break;
    const double phase = fraction_ * kPhases;
    const int row = static_cast<int>(phase);
    const float mix = static_cast<float>(phase - row);
    const float* near = table_.data() + static_cast<size_t>(row) * taps_;
    const float* next = near + taps_;
    for (int k = 0; k < taps_; ++k) coefs_[k] = near[k] + mix * (next[k] - near[k]);
    const int first = frame_ - half_ + 1;
    float* out = step.out + static_cast<size_t>(step.outMade) * channels_;
    for (int c = 0; c < channels_; ++c)
      out[c] = Dot(coefs_.data(), frames_.data() + static_cast<size_t>(c) * kCapacity + first, taps_);
    ++step.outMade;
    // Whole frames and the fraction apart, so the rounding does not depend on where the buffer starts.
    fraction_ += advance;
    const double whole = std::floor(fraction_);
    frame_ += static_cast<int>(whole);
    fraction_ -= whole;
  }
  // Keep the frames the next output frame's window can reach back to (and the silent tail once ending).
  const int drop = std::clamp(frame_ - kMaxHalf + 1, 0, held_);
  if (drop == 0) return;
  const int kept = (ending_ ? end_ + kMaxHalf : held_) - drop;
  for (int c = 0; c < channels_; ++c) {
    float* base = frames_.data() + static_cast<size_t>(c) * kCapacity;
    std::memmove(base, base + drop, sizeof(float) * kept);
  }
  held_ -= drop;
  frame_ -= drop;
  if (ending_) end_ -= drop;
}

}  // namespace eng
