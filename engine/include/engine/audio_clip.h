#pragma once
// Audio clips: PCM sound held in memory as interleaved floats, loaded from WAV or OGG files.
#include <future>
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
  /// Waits for a decode still running in the background.
  ~AudioClip();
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
  /// Interleaved samples, samples() * channels() values.
  float* data() { return data_.data(); }
  const float* data() const { return data_.data(); }
  /// Blocks until a background decode (LoadAudioClipInBackground) has filled the samples; call it on the
  /// main thread before the clip's samples are read. Immediate for clips that are not decoding.
  void WaitUntilDecoded() const;

 private:
  friend ClipPtr LoadAudioClipInBackground(const std::string& path);
  std::shared_future<void> decoding_;
  std::string name_;
  int channels_;
  int frequency_;
  int samples_;
  std::vector<float> data_;
};

/// Loads a WAV or OGG file (any format libsndfile reads); nullptr and an "AUDIO: ..." warning on failure.
ClipPtr LoadAudioClip(const std::string& path);
/// Reads the file's header now and decodes its samples on a worker thread, so that a scene with many
/// songs loads at once; the clip's length is known immediately. nullptr and a warning when the header
/// cannot be read.
ClipPtr LoadAudioClipInBackground(const std::string& path);

/// Writes the clip as 16-bit PCM WAV, clipping to -1..1; false and a warning on failure.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
