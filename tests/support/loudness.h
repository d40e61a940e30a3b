// SPDX-License-Identifier: MIT
#pragma once
// Loudness as libebur128 measures it (EBU R 128: integrated LUFS and true peak), the meter the asset
// tools level with (tools/loudness.py), for tests that hold sounds to the loudness plan.
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio_clip.h"

namespace bibo_test {

struct Level {
  double lufs = -std::numeric_limits<double>::infinity();  ///< integrated loudness
  double truePeakDb = -std::numeric_limits<double>::infinity();
};

/// `frames` frames of `channels` interleaved samples at `rate`, as two speakers play them: a mono sound
/// counts on both. A sound shorter than one 400 ms block is measured followed by silence up to 400 ms.
inline Level MeasureLevel(const float* samples, size_t frames, int channels, int rate) {
  const int measured = channels == 1 ? 2 : channels;
  ebur128_state* st = ebur128_init(measured, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  std::vector<float> block;
  const size_t least = static_cast<size_t>(std::ceil(0.4 * rate));
  for (size_t f = 0; f < std::max(frames, least); ++f)
    for (int c = 0; c < measured; ++c) block.push_back(f < frames ? samples[f * channels + c % channels] : 0.0f);
  ebur128_add_frames_float(st, block.data(), block.size() / measured);
  Level out;
  ebur128_loudness_global(st, &out.lufs);
  double peak = 0;
  for (int c = 0; c < measured; ++c) {
    double p = 0;
    ebur128_true_peak(st, c, &p);
    peak = std::max(peak, p);
  }
  if (peak > 0) out.truePeakDb = 20 * std::log10(peak);
  ebur128_destroy(&st);
  return out;
}

inline Level MeasureLevel(const eng::AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min<size_t>(to, clip.samples());
  return MeasureLevel(clip.data() + from * clip.channels(), to > from ? to - from : 0, clip.channels(),
                      clip.frequency());
}

}  // namespace bibo_test
