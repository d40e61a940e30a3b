// SPDX-License-Identifier: MIT
#include "cards/touch_ponit_animal.h"

#include "cards/card_parking.h"
#include "engine/collider2d.h"
#include "engine/engine.h"

namespace bibo {

// Hands MyIndex to the animal controller, found on "base" in Awake, when the "touch" marker enters
// this trigger.
void TouchPonitAnimal::Describe(eng::TypeBuilder<TouchPonitAnimal>& t) {
  t.Field("MyIndex", &TouchPonitAnimal::MyIndex);
}

void TouchPonitAnimal::Awake() {
  if (eng::Object* base = engine().Find("base")) managerSceneAnimalScript = base->GetComponent<ManagerSceneAnimal>();
}

void TouchPonitAnimal::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag("touch")) return;
  if (ManagerSceneAnimal* animals = managerSceneAnimalScript.get()) {
    // The index goes in first because SetAnimalImage takes no argument to say which animal was
    // touched.
    animals->AnimalTouchIndex = MyIndex;
    animals->SetAnimalImage();
  }
  // Parks the marker even when no controller was found.
  other.object().SetPosition(kMarkerParking);
}

ENG_REGISTER_COMPONENT(TouchPonitAnimal)

}  // namespace bibo
