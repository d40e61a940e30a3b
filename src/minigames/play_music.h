// SPDX-License-Identifier: MIT
#pragma once
// Starts its object's audio source (a scene's own music: a game's, or the menus' quiet loop) in its
// start step, and keeps it quiet while the microphone listens, so no recording takes the music in, and
// while a full-screen advert (with its own song) covers the scene.
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class PlayMusic : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<PlayMusic>& t);

 private:
  eng::AudioSource* source_ = nullptr;
  float fullVolume_ = 1;  // the scene's volume for the music
  float level_ = 1;       // 0 quiet .. 1 full
};

}  // namespace bibo
