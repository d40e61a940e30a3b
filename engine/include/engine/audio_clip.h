// SPDX-License-Identifier: MIT
#pragma once
// Audio clips: PCM sound as interleaved floats, loaded from WAV or OGG files; either held in memory or
// left in the file and decoded while it plays (long songs).
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using ClipPtr = std::shared_ptr<AudioClip>;

/// A sound in memory: samples() frames of channels() interleaved floats in -1..1.
class AudioClip {
 public:
  /// A silent clip; invalid sizes are logged and raised to 1 channel, 1 Hz, 0 samples.
  AudioClip(std::string name, int channels, int frequency, int samplesPerChannel);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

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
  /// Interleaved samples, samples() * channels() values; nullptr for a streamed clip.
  float* data() { return data_.data(); }
  const float* data() const { return data_.data(); }
  /// The samples stay in the file path(): each playback decodes them as it goes (see OpenStreamedAudioClip).
  bool streamed() const { return !path_.empty(); }
  /// The file a streamed clip plays from; empty for clips in memory.
  const std::string& path() const { return path_; }

 private:
  friend ClipPtr OpenStreamedAudioClip(const std::string& path);
  std::string path_;
  std::string name_;
  int channels_;
  int frequency_;
  int samples_;
  std::vector<float> data_;
};

/// Loads a WAV or OGG file (any format libsndfile reads); nullptr and an "AUDIO: ..." warning on failure.
ClipPtr LoadAudioClip(const std::string& path);
/// Reads only the file's header: the clip's size is known at once and its samples are decoded block by
/// block while it plays, so a scene with many songs loads without decoding them and holds no song in
/// memory. nullptr and an "AUDIO: ..." warning when the header cannot be read.
ClipPtr OpenStreamedAudioClip(const std::string& path);

/// Writes an in-memory clip as 16-bit PCM WAV, clipping to -1..1; false and a warning on failure.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
