#pragma once
// Audio clips: PCM sound held in memory as interleaved floats, loaded from WAV or OGG files.
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A sound in memory: samples() frames of channels() interleaved floats in -1..1.
class AudioClip {
 public:
  /// A silent clip; invalid sizes are logged and raised to 1 channel, 1 Hz, 0 samples.
  AudioClip(std::string name, int channels, int frequency, int samplesPerChannel);

  /// File name without folders, e.g. "song01.ogg"; "Microphone" for recordings.
  const std::string& name() const { return name_; }
  /// Interleaved channels per frame.
  int channels() const { return channels_; }
  /// Sample rate in Hz.
  int frequency() const { return frequency_; }
  /// Length in samples per channel (frames).
  int samples() const { return samples_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
  /// Interleaved samples, samples() * channels() values.
  float* data() { return data_.data(); }
  const float* data() const { return data_.data(); }

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int samples_;
  std::vector<float> data_;
};

using ClipPtr = std::shared_ptr<AudioClip>;

/// Loads a WAV or OGG file (any format libsndfile reads); nullptr and an "AUDIO: ..." warning on failure.
ClipPtr LoadAudioClip(const std::string& path);

/// Writes the clip as 16-bit PCM WAV, clipping to -1..1; false and a warning on failure.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
