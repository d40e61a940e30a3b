// SPDX-License-Identifier: MIT
#include "engine/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <utility>
#include <vector>

namespace eng {
namespace {

constexpr double kBlockSeconds = 0.4;  // gating block
constexpr double kStepSeconds = 0.1;   // blocks overlap by 75%
constexpr double kFrameSeconds = 0.02;  // frames of the floor
constexpr double kAbsoluteGate = -70;   // LUFS
constexpr double kRelativeGate = -10;   // LU
constexpr double kFloorPercentile = 0.05;
constexpr double kSpeakers = 2;  // a mono sound plays on both, and both count
constexpr double kLimiterAttackSeconds = 0.003;
constexpr double kLimiterHoldSeconds = 0.03;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting filter at any rate, from their analogue definitions: a +4 dB shelf
// above about 1.7 kHz (the head's effect) and a high-pass at about 38 Hz.
Biquad Shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10 * std::log10(kSpeakers * meanSquare)
                        : -std::numeric_limits<double>::infinity();
}

// out[i] = min(in[i - behind .. i + ahead]) within the array; a monotonic queue keeps it linear.
std::vector<float> SlidingMin(const std::vector<float>& in, int behind, int ahead) {
  const int n = static_cast<int>(in.size());
  std::vector<float> out(in.size());
  std::deque<int> window;  // indexes of increasing values
  int next = 0;
  for (int i = 0; i < n; ++i) {
    for (; next < n && next <= i + ahead; ++next) {
      while (!window.empty() && in[window.back()] >= in[next]) window.pop_back();
      window.push_back(next);
    }
    while (window.front() < i - behind) window.pop_front();
    out[i] = in[window.front()];
  }
  return out;
}

// A look-ahead peak limiter: the gain glides down over the attack before a peak over the ceiling,
// holds, and glides back, so the voice keeps its shape instead of being clipped. A moving average of
// minima taken over the window it averages never exceeds the gain any sample in that window needs.
void Limit(float* x, int count, int rate, float ceiling) {
  bool over = false;
  for (int i = 0; i < count && !over; ++i) over = std::fabs(x[i]) > ceiling;
  if (!over) return;
  const int attack = std::max(1, static_cast<int>(kLimiterAttackSeconds * rate));
  const int hold = std::max(1, static_cast<int>(kLimiterHoldSeconds * rate));
  std::vector<float> need(count);
  for (int i = 0; i < count; ++i) need[i] = std::min(1.0f, ceiling / std::max(std::fabs(x[i]), 1e-30f));
  std::vector<float> held = SlidingMin(need, hold, attack - 1);
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += held[i];
    if (i >= attack) sum -= held[i - attack];
    const double gain = sum / std::min(i + 1, attack);
    x[i] = static_cast<float>(x[i] * std::min<double>(gain, need[i]));
  }
}

}  // namespace

Loudness MeasureLoudness(const float* mono, int count, int rate) {
  Loudness out;
  if (count <= 0 || rate <= 0) return out;
  Biquad shelf = Shelf(rate), highPass = HighPass(rate);
  const int step = std::max(1, static_cast<int>(std::lround(kStepSeconds * rate)));
  const int frame = std::max(1, static_cast<int>(std::lround(kFrameSeconds * rate)));
  const int blockSteps = static_cast<int>(std::lround(kBlockSeconds / kStepSeconds));
  // Sums of squares per 100 ms step and per 20 ms frame; a short sound is padded to one block.
  const int length = std::max(count, blockSteps * step);
  std::vector<double> steps, frames;
  double stepSum = 0, frameSum = 0;
  for (int i = 0; i < length; ++i) {
    const float s = i < count ? mono[i] : 0.0f;
    if (i < count) out.peak = std::max(out.peak, std::fabs(s));
    const double k = highPass.Run(shelf.Run(s));
    stepSum += k * k;
    frameSum += k * k;
    if ((i + 1) % step == 0) steps.push_back(std::exchange(stepSum, 0.0));
    if ((i + 1) % frame == 0 && i < count) frames.push_back(std::exchange(frameSum, 0.0) / frame);
  }
  std::vector<double> blocks;
  for (size_t b = 0; b + blockSteps <= steps.size(); ++b) {
    double sum = 0;
    for (int j = 0; j < blockSteps; ++j) sum += steps[b + j];
    blocks.push_back(sum / (static_cast<double>(blockSteps) * step));
  }
  const auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (ToLufs(z) > gate) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  const double absoluteMean = gatedMean(kAbsoluteGate);
  if (absoluteMean > 0) out.integrated = ToLufs(gatedMean(ToLufs(absoluteMean) + kRelativeGate));
  if (!frames.empty()) {
    const size_t at = static_cast<size_t>(kFloorPercentile * static_cast<double>(frames.size() - 1));
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(at), frames.end());
    out.floor = ToLufs(frames[at]);
  }
  return out;
}

LevelResult LevelSound(float* mono, int count, int rate, const LevelDef& def) {
  LevelResult result;
  if (count <= 0 || rate <= 0) return result;
  result.before = MeasureLoudness(mono, count, rate);
  const Loudness& l = result.before;
  if (std::isfinite(l.integrated)) {
    const double wanted = def.targetLufs - l.integrated;
    const double roomAboveFloor = std::isfinite(l.floor) ? l.integrated - l.floor - def.aboveFloorDb
                                                         : std::numeric_limits<double>::infinity();
    result.gainDb = wanted < 0 ? wanted : std::clamp(std::min(wanted, roomAboveFloor), 0.0, def.maxGainDb);
  }
  const float gain = static_cast<float>(std::pow(10.0, result.gainDb / 20));
  for (int i = 0; i < count; ++i) mono[i] *= gain;
  Limit(mono, count, rate, std::pow(10.0f, def.peakDbfs / 20));
  const int fade = std::min(count / 2, static_cast<int>(def.fadeSeconds * rate));
  for (int i = 0; i < fade; ++i) {
    const float ramp = static_cast<float>(i) / static_cast<float>(fade);
    mono[i] *= ramp;
    mono[count - 1 - i] *= ramp;
  }
  return result;
}

}  // namespace eng
