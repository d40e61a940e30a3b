// SPDX-License-Identifier: MIT
#pragma once
// A balloon of the balloon-pop game: sways left and back, and bursts when a touch or a click lands on
// it. The burst animation calls DestroyMe at its end.
#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/collider2d.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace bibo {

class TouchBalloon : public eng::Behaviour {
 public:
  float speed = 0;                       ///< sway speed, world units/s
  float distMove = 0;                    ///< sway distance to the left of the spawn point, world units
  eng::Vec2 targetPos;                   ///< the end of the sway it heads for
  eng::Vec2 curentPos;                   ///< the other end
  eng::AudioSource* effectSound = nullptr;
  eng::ClipPtr effectSoundClip;          ///< the burst

  /// Removes the balloon (called at the end of the burst animation).
  void DestroyMe();

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<TouchBalloon>& t);

 private:
  void Burst();
  eng::Collider2D* collider_ = nullptr;
};

}  // namespace bibo
