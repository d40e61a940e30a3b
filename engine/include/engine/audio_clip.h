// SPDX-License-Identifier: MIT
#pragma once
// Audio clips: PCM sound as interleaved floats, loaded from WAV or OGG files; either held in memory or
// left in the file and decoded while it plays (long songs).
#include <memory>
#include <mutex>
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
  int channels() const { return Read().channels_; }
  /// Sample rate in Hz.
  int frequency() const { return Read().frequency_; }
  /// Length in samples per channel (frames).
  int samples() const { return Read().samples_; }
  /// Length in seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency()); }
  /// Interleaved samples, samples() * channels() values; nullptr for a streamed clip.
  float* data() { return Read().data_.data(); }
  const float* data() const { return Read().data_.data(); }
  /// The samples stay in the file path(): each playback decodes them as it goes (see OpenStreamedAudioClip).
  bool streamed() const { return !Read().path_.empty(); }
  /// The file a streamed clip plays from; empty for clips in memory.
  const std::string& path() const { return Read().path_; }

  /// A clip from OpenAudioClip reads its file the first time anything of it is asked for, once (a second
  /// caller waits for the first): its header, and the samples of a short one. Players call this before a
  /// clip reaches the audio thread, which must not wait for a file; it also logs, once, why a file could
  /// not be read (the clip is then silent and empty). Nothing to do for other clips.
  void Decode() const;

 private:
  friend class ClipDecoder;
  friend ClipPtr OpenStreamedAudioClip(const std::string& path);
  friend ClipPtr OpenAudioClip(const std::string& path, float longestInMemorySeconds);
  AudioClip(std::string name, std::string file, float longestInMemorySeconds);
  // Reads the file of a clip from OpenAudioClip, once, without logging (the asset cache's thread calls it).
  const AudioClip& Read() const;
  std::string name_;
  // What Read takes from the file, once: a clip not from OpenAudioClip has it from the start.
  mutable std::string path_;
  mutable int channels_;
  mutable int frequency_;
  mutable int samples_;
  mutable std::vector<float> data_;
  // OpenAudioClip's file, and whether Read has still to read it.
  std::string file_;
  float longestInMemorySeconds_ = 0;
  mutable std::once_flag read_;
  mutable std::string failure_;  // why the file could not be read; logged by Decode
  mutable std::once_flag failureLogged_;
};

/// Loads a WAV or OGG file (any format libsndfile reads); nullptr and an "AUDIO: ..." warning on failure.
ClipPtr LoadAudioClip(const std::string& path);
/// Reads only the file's header: the clip's size is known at once and its samples are decoded block by
/// block while it plays, so a scene with many songs loads without decoding them and holds no song in
/// memory. nullptr and an "AUDIO: ..." warning when the header cannot be read.
ClipPtr OpenStreamedAudioClip(const std::string& path);
/// A clip of the file that reads nothing yet: whatever is first asked of it reads the file (see
/// AudioClip::Decode), so that a scene with many clips opens at once and the asset cache can decode them
/// in the background. One longer than `longestInMemorySeconds` is then streamed as with
/// OpenStreamedAudioClip; a shorter one is decoded into memory. A file that cannot be read gives an
/// empty clip (1 channel, 48000 Hz, 0 samples).
ClipPtr OpenAudioClip(const std::string& path, float longestInMemorySeconds);

/// Replaces NaN and infinite samples with silence (0) and returns how many there were: one such sample
/// would otherwise come out as full-scale noise, and a resampler spreads it over its whole filter.
int SilenceNonFinite(float* samples, size_t count);

/// Writes an in-memory clip as 16-bit PCM WAV, clipping to -1..1; false and a warning on failure.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
