// SPDX-License-Identifier: MIT
#include "cards/equlaizer2.h"

#include "engine/engine.h"

namespace bibo {

namespace {
// Moves the bars while a card controller on the object "base" has isSpeak set. Awake looks up both
// kinds once; a kind that is not there stays empty and is skipped, and without "base" Update does
// nothing.
constexpr float kMaxBarScale = 2.0f;
}  // namespace

void Equlaizer2::Describe(eng::TypeBuilder<Equlaizer2>& t) { DescribeBars(t); }

void Equlaizer2::Awake() {
  if (eng::Object* base = engine().Find("base")) {
    managerSceneAnimalScript = base->GetComponent<ManagerSceneAnimal>();
    managerSceneScript = base->GetComponent<ManagerScene>();
  }
  SetUpBars("Equlaizer2");
}

void Equlaizer2::Update() {
  if (ManagerSceneAnimal* animals = managerSceneAnimalScript.get(); animals && animals->isSpeak) UpdateBars(kMaxBarScale);
  if (ManagerScene* cards = managerSceneScript.get(); cards && cards->isSpeak) UpdateBars(kMaxBarScale);
}

ENG_REGISTER_COMPONENT(Equlaizer2)

}  // namespace bibo
