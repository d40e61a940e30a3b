// SPDX-License-Identifier: MIT
#pragma once
// Test sounds: a sine per channel, written as a 16-bit WAV file.
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace bibo_test {

struct Sine {
  double hz;
  float amplitude;
};

/// Writes `seconds` at `rate` to `path` (its folders made), one channel for each sine; false when it
/// cannot be written.
inline bool WriteTone(const std::string& path, int rate, double seconds, const std::vector<Sine>& channels) {
  const int frames = static_cast<int>(seconds * rate);
  const int count = static_cast<int>(channels.size());
  eng::AudioClip clip(std::filesystem::path(path).filename().string(), count, rate, frames);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < count; ++c)
      clip.data()[f * count + c] =
          channels[c].amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * channels[c].hz * f / rate));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return eng::SaveWav(clip, path);
}

}  // namespace bibo_test
