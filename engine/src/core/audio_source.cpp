// SPDX-License-Identifier: MIT
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace eng {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_);
  t.Field("pitch", &AudioSource::pitch_);
  t.Field("loop", &AudioSource::loop_);
  t.Field("volume", &AudioSource::volume_);
}

void AudioSource::OnAttach() { voice_ = engine().mixer().CreateVoice(); }

void AudioSource::OnDetach() {
  engine().mixer().DestroyVoice(voice_);
  voice_ = {};
}

void AudioSource::SetClip(ClipPtr clip) {
  // Replacing the clip silences what was playing: a listener hears that as a stop.
  const bool wasPlaying = isPlaying();
  clip_ = std::move(clip);
  engine().mixer().SetClip(voice_, clip_);
  if (wasPlaying) engine().TraceEvent("stop", {{"object", object().name()}});
}

// The source's members are its state (scene fields fill them directly); the voice gets a copy
// whenever it starts to sound, and applies the volume and pitch to the clip and the one-shots alike.
void AudioSource::ApplyToVoice() {
  Mixer& m = engine().mixer();
  m.SetPitch(voice_, pitch_);
  m.SetLoop(voice_, loop_);
  m.SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  Mixer& m = engine().mixer();
  if (m.Clip(voice_) != clip_) m.SetClip(voice_, clip_);
  ApplyToVoice();
  m.Play(voice_);
  engine().TraceEvent("play", {{"object", object().name()},
                               clip_ ? TraceField("clip", clip_->name()) : TraceField("clip", nullptr),
                               {"pitch", pitch_},
                               {"loop", loop_}});
}

void AudioSource::Stop() {
  engine().mixer().Stop(voice_);
  engine().TraceEvent("stop", {{"object", object().name()}});
}

bool AudioSource::isPlaying() const { return engine().mixer().IsPlaying(voice_); }

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  engine().mixer().SetPitch(voice_, pitch);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  engine().mixer().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  engine().mixer().SetVolume(voice_, volume);
}

int AudioSource::timeSamples() const { return engine().mixer().TimeSamples(voice_); }

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
  if (!clip) return;
  ApplyToVoice();
  engine().mixer().PlayOneShot(voice_, clip, volumeScale);
  engine().TraceEvent("oneshot", {{"object", object().name()}, {"clip", clip->name()}, {"volume", volumeScale}});
}

void AudioSource::KeepOutputData(int frames) {
  if (frames <= outputKept_) return;
  outputKept_ = frames;
  engine().mixer().KeepOutputHistory(voice_, frames);
}

void AudioSource::GetOutputData(float* out, int count, int channel) const {
  engine().mixer().GetOutputData(voice_, out, count, channel);
}

}  // namespace eng
