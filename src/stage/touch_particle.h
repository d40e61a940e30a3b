// SPDX-License-Identifier: MIT
#pragma once
// The stage's touch probe: an invisible trigger that jumps to where a touch begins and reacts to what
// it lands on: hearts (heart particles and a burst of balloons), ice (snow), balloons (they pop) and the
// lantern (the next song). It waits off screen between touches.
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/particle_system.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "stage/ballon_spwaner.h"
#include "stage/record_voice.h"

namespace bibo {

class TouchParticle : public eng::Behaviour {
 public:
  eng::Touch oneTouch;                      ///< the first touch of the current frame
  eng::Vec2 touchPosition;                  ///< oneTouch in world units
  eng::Ref<eng::ParticleSystem> heartParticle;
  eng::Ref<eng::ParticleSystem> snow1;
  eng::Ref<eng::ParticleSystem> snow2;
  eng::AudioSource* effectSound = nullptr;  ///< on this object
  std::vector<eng::ClipPtr> effectsClip;    ///< 0 hearts, 1 snow, 2 balloon pop
  float animtime = 0;                       ///< s a popped balloon stays for its animation
  eng::Ref<BallonSpwaner> ballonSpwanerScript;  ///< of "Ballon Spawner"
  eng::Ref<RecordVoice> recordVoiceScript;      ///< of "base"
  int x = 11;                               ///< song the last lantern touch played (12..16; 11 before)

  /// Sends the probe back off screen.
  void resetpos();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<TouchParticle>& t);

 private:
  eng::Routine HeartParticles();
  eng::Routine SnowParticles();
  void PlayEffect(size_t clipIndex);
};

}  // namespace bibo
