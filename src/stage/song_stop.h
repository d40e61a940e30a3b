// SPDX-License-Identifier: MIT
#pragma once
// The stage's stop button for songs: shown while a song from the list (or the lantern) plays, it stops
// the song and Bibo waves goodbye.
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/field_codec.h"
#include "engine/registry.h"

namespace bibo {

class RecordVoice;

class SongStop : public eng::Behaviour {
 public:
  void Awake() override;
  void Update() override;
  void StopSong();
  static void Describe(eng::TypeBuilder<SongStop>& t) {
    t.Field("stopButton", &SongStop::stopButton);
    t.Handler("StopSong", &SongStop::StopSong);
  }

  eng::ObjectRef stopButton;  ///< shown only while a song plays

 private:
  RecordVoice* voice_ = nullptr;  // on "base"
  eng::AudioSource* source_ = nullptr;
  eng::Animator* animator_ = nullptr;
};

}  // namespace bibo
