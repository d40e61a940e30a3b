// SPDX-License-Identifier: MIT
#pragma once
// The mixer: voices that each play a clip (plus fire-and-forget one-shots) with pitch, loop and volume,
// mixed into one interleaved float stream. Device-free: a speaker backend pulls Render() from its own
// thread while the main thread calls the control methods; one mutex guards the state.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio_clip.h"

namespace eng {

/// Handle to a mixer voice; generation 0 is never handed out, so a default VoiceId is invalid.
struct VoiceId {
  uint32_t index = 0, generation = 0;
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

/// Mixes voices into interleaved output. Ids of destroyed voices are ignored: setters do nothing and
/// getters return a new voice's values.
class Mixer {
 public:
  /// outputRate in Hz; invalid settings are logged and replaced by 48000 Hz, 2 channels.
  explicit Mixer(int outputRate = 48000, int outputChannels = 2);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// A new stopped voice without a clip: pitch 1, volume 1, no loop.
  VoiceId CreateVoice();
  /// Stops the voice and its one-shots; its id turns stale.
  void DestroyVoice(VoiceId voice);

  /// Replacing the clip stops what the voice was playing; nullptr clears it.
  void SetClip(VoiceId voice, ClipPtr clip);
  ClipPtr Clip(VoiceId voice) const;

  /// Plays the clip from its start (restarts when playing).
  void Play(VoiceId voice);
  /// Stops the clip and rewinds it; one-shots on the voice play on.
  void Stop(VoiceId voice);

  /// Playback rate, clamped to 0.01..100: 1.3 plays 1.3x faster and higher. Applies to one-shots too.
  void SetPitch(VoiceId voice, float pitch);
  float Pitch(VoiceId voice) const;
  void SetLoop(VoiceId voice, bool loop);
  bool Loop(VoiceId voice) const;
  /// Gain 0..1 (clamped), applied to the clip and the one-shots.
  void SetVolume(VoiceId voice, float volume);
  float Volume(VoiceId voice) const;

  /// Gain 0..1 (clamped) over every voice for music (clips that stream from their files: the songs) and
  /// for all other sounds (effects, speech, recordings); both start at 1. Each acts on its own class only,
  /// and a playback whose gain comes to 0 is not mixed at all: it only keeps its place in the clip.
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  float musicVolume() const;
  float soundVolume() const;

  /// The clip is playing (one-shots do not count).
  bool IsPlaying(VoiceId voice) const;
  /// Playback position in the clip's samples per channel (frames), 0 when stopped.
  int TimeSamples(VoiceId voice) const;

  /// Plays `clip` once on the voice at volume * volumeScale, overlapping whatever else it plays.
  void PlayOneShot(VoiceId voice, ClipPtr clip, float volumeScale = 1.0f);

  /// Mixes `frames` frames of every voice (clip + its one-shots) into `out` (interleaved, outputChannels),
  /// overwriting it. The sum goes through a soft limiter: frames whose samples all lie within
  /// kLimiterKnee pass bit for bit, louder ones bend smoothly towards kOutputCeiling and never reach it,
  /// and a sample that is not a finite number is heard as silence. Safe to call from the audio device's
  /// thread.
  void Render(float* out, int frames);
  /// Output level (-3 dBFS) under which the limiter leaves a frame untouched.
  static constexpr float kLimiterKnee = 0.70794578f;
  /// Output peaks stay below this level (-1 dBFS).
  static constexpr float kOutputCeiling = 0.89125094f;
  /// Runs `work` while no Render reads the voices' clips (for writers of clip samples, e.g. recording).
  void RunLocked(const std::function<void()>& work);

  /// Makes the voice remember its last `frames` output frames (clamped to 0..kOutputHistory) for
  /// GetOutputData, from now on; 0 forgets them. Voices remember nothing unless asked: only what a
  /// spectrum analyses needs the copy. Allocates, so call it from the main thread, not per frame.
  void KeepOutputHistory(VoiceId voice, int frames);
  /// The last `count` samples the voice itself produced on `channel` (after pitch and volume), oldest first,
  /// zeros where it produced none; this is what spectrum analysis of a source reads. Samples older
  /// than the history the voice keeps (KeepOutputHistory) read as zeros.
  void GetOutputData(VoiceId voice, float* out, int count, int channel) const;
  /// Most frames of output a voice keeps: the 2 x 8,192 samples of the finest spectrum (kMaxSpectrumBins).
  static constexpr int kOutputHistory = 16384;

  /// Output sample rate in Hz.
  int outputRate() const { return outputRate_; }
  int outputChannels() const { return outputChannels_; }

 private:
  struct State;
  int outputRate_;
  int outputChannels_;
  std::unique_ptr<State> state_;
};

/// Headless output: consumes the mixer at the pace of frame time, discarding the sound.
class NullAudioSink {
 public:
  explicit NullAudioSink(Mixer& mixer);
  /// Renders round(outputRate * seconds) frames, carrying the rounding remainder to the next call.
  void Advance(double seconds);

 private:
  Mixer& mixer_;
  double carriedFrames_ = 0;
  std::vector<float> block_;
};

}  // namespace eng
