// SPDX-License-Identifier: MIT
#pragma once
// An object's audio source: one clip with pitch and loop, plus overlapping one-shots, on a mixer voice.
#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/mixer.h"
#include "engine/registry.h"

namespace eng {

class AudioSource : public Component {
 public:
  ClipPtr clip() const { return clip_; }
  /// Gives the source another clip; what it was playing stops.
  void SetClip(ClipPtr clip);
  void Play();
  void Stop();
  bool isPlaying() const;
  /// Playback rate: 1 normal, 1.3 faster and higher.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Playback position in the clip's samples per channel.
  int timeSamples() const;
  /// Plays `clip` once over whatever else plays, at volume() * volumeScale and pitch().
  void PlayOneShot(ClipPtr clip, float volumeScale);
  /// Makes the source remember at least its last `frames` output frames for GetOutputData (a source
  /// remembers none unless a reader asks; see Mixer::KeepOutputHistory).
  void KeepOutputData(int frames);
  /// The last samples this source produced (see Mixer::GetOutputData).
  void GetOutputData(float* out, int count, int channel) const;
  VoiceId voice() const { return voice_; }

  static void Describe(TypeBuilder<AudioSource>& t);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  void ApplyToVoice();
  VoiceId voice_;
  ClipPtr clip_;
  float pitch_ = 1, volume_ = 1;
  bool loop_ = false;
  int outputKept_ = 0;  // frames of output the readers asked the voice to remember
};

}  // namespace eng
