// SPDX-License-Identifier: MIT
#pragma once
// One bubble of a bubble-wrap sheet: a touch or a click presses it (picture, pop) and it stays pressed
// until the stored "refresh" asks for the sheet to come back.
#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/collider2d.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/sprite_renderer.h"

namespace bibo {

class BubbleSwipe : public eng::Behaviour {
 public:
  eng::SpritePtr pressedBubble;
  eng::SpritePtr unPressedBubble;
  eng::SpriteRenderer* sp = nullptr;
  eng::AudioSource* effectSourceSound = nullptr;
  eng::ClipPtr effectSound;  ///< the pop

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<BubbleSwipe>& t);

 private:
  void Press();
  eng::Collider2D* collider_ = nullptr;
};

}  // namespace bibo
