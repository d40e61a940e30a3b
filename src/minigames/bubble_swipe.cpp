// SPDX-License-Identifier: MIT
#include "minigames/bubble_swipe.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "minigames/pointer_pick.h"

namespace bibo {

// Switches a bubble between two pictures and uses the stored refresh value as a signal shared by
// all bubbles. Awake looks up the components, and Update first handles a refresh and then looks
// for a touch or click on its own collider.
void BubbleSwipe::Describe(eng::TypeBuilder<BubbleSwipe>& t) {
  t.Field("pressedBubble", &BubbleSwipe::pressedBubble);
  t.Field("unPressedBubble", &BubbleSwipe::unPressedBubble);
  t.Field("effectSound", &BubbleSwipe::effectSound);
}

void BubbleSwipe::Awake() {
  sp = GetComponent<eng::SpriteRenderer>();
  effectSourceSound = GetComponent<eng::AudioSource>();
  collider_ = GetComponent<eng::Collider2D>();
}

void BubbleSwipe::Update() {
  if (!sp || !collider_) return;
  // The value is left at 1 here so that the other bubbles can see it too; the next press clears
  // it.
  if (engine().settings().GetInt(keys::kRefresh) == 1) {
    sp->SetSprite(unPressedBubble);
    collider_->SetEnabled(true);
  }
  if (IsPicked(ColliderUnderNewTouch(engine()), collider_)) Press();
  if (IsPicked(ColliderUnderMouseDown(engine()), collider_)) Press();
}

void BubbleSwipe::Press() {
  // Otherwise the next Update would still read 1 and undo this press.
  engine().settings().SetInt(keys::kRefresh, 0);
  collider_->SetEnabled(false);
  sp->SetSprite(pressedBubble);
  if (effectSourceSound && effectSound) effectSourceSound->PlayOneShot(effectSound, 1.0f);
}

ENG_REGISTER_COMPONENT(BubbleSwipe)

}  // namespace bibo
