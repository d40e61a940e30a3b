// SPDX-License-Identifier: MIT
#include "cards/touch_point.h"

#include "cards/card_parking.h"
#include "engine/collider2d.h"
#include "engine/engine.h"

namespace bibo {

// Speaks a card's name when the marker's trigger meets a collider tagged "Letter" or "Animal",
// then parks the marker through resetpos, which Describe also registers as a handler under that
// name.
void TouchPoint::Describe(eng::TypeBuilder<TouchPoint>& t) { t.Handler("resetpos", &TouchPoint::resetpos); }

void TouchPoint::Awake() {
  if (eng::Object* base = engine().Find("base")) managerSceneScript = base->GetComponent<ManagerScene>();
  resetpos();
}

void TouchPoint::resetpos() { object().SetPosition(kMarkerParking); }

void TouchPoint::OnTriggerEnter2D(eng::Collider2D& other) {
  ManagerScene* cards = managerSceneScript.get();
  // Without a controller nothing is spoken, and this handler leaves the marker where it landed.
  if (!cards) return;
  if (other.object().CompareTag("Letter")) {
    cards->SpeakLetterName1();
    resetpos();
  }
  if (other.object().CompareTag("Animal")) {
    cards->SpeakAnimalName();
    resetpos();
  }
}

ENG_REGISTER_COMPONENT(TouchPoint)

}  // namespace bibo
