// SPDX-License-Identifier: MIT
#include "cards/manager_scene_animal.h"

namespace bibo {

void ManagerSceneAnimal::Describe(eng::TypeBuilder<ManagerSceneAnimal>& t) {
  t.Field("AnimalImageList", &ManagerSceneAnimal::AnimalImageList);
  t.Field("AnimalSoundList", &ManagerSceneAnimal::AnimalSoundList);
  t.Field("AnimalNameList", &ManagerSceneAnimal::AnimalNameList);
  t.Field("AnimalImage", &ManagerSceneAnimal::AnimalImage);
  t.Field("AnimalTouchIndex", &ManagerSceneAnimal::AnimalTouchIndex);
  t.Field("isSpeak", &ManagerSceneAnimal::isSpeak);
  t.Handler("SetAnimalImage", &ManagerSceneAnimal::SetAnimalImage);
  t.Handler("SpeakAnimalName", &ManagerSceneAnimal::SpeakAnimalName);
  t.Handler("SpeakAnimalName1", &ManagerSceneAnimal::SpeakAnimalName1);
  t.Handler("SpeakAnimalSound", &ManagerSceneAnimal::SpeakAnimalSound);
}

void ManagerSceneAnimal::Awake() {
  FetchVoice();
  size_t count = AnimalImageList.size();
  CheckList("ManagerSceneAnimal", "AnimalSoundList", AnimalSoundList, count);
  CheckList("ManagerSceneAnimal", "AnimalNameList", AnimalNameList, count);
  SetAnimalImage();
}

void ManagerSceneAnimal::SetAnimalImage() {
  if (AnimalImage) AnimalImage->SetActive(false);
  if (AnimalTouchIndex >= 0) {
    AnimalIndex = AnimalTouchIndex;
    auto* renderer = AnimalImage ? AnimalImage->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (renderer && AnimalIndex < static_cast<int>(AnimalImageList.size()))
      renderer->SetSprite(AnimalImageList[AnimalIndex]);
  }
  if (AnimalImage) AnimalImage->SetActive(true);
  SpeakAnimalName();
}

void ManagerSceneAnimal::SpeakAnimalName() { StartRoutine(WaitTime(Say(AnimalNameList, AnimalIndex))); }

void ManagerSceneAnimal::SpeakAnimalName1() { StartRoutine(WaitTime2(Say(AnimalNameList, AnimalIndex))); }

void ManagerSceneAnimal::SpeakAnimalSound() { StartRoutine(WaitTime2(Say(AnimalSoundList, AnimalIndex))); }

eng::Routine ManagerSceneAnimal::WaitTime(float t) {
  co_await eng::WaitForSeconds{t};
  SpeakAnimalSound();
}

eng::Routine ManagerSceneAnimal::WaitTime2(float t) {
  co_await eng::WaitForSeconds{t};
  EndSpeech();
}

ENG_REGISTER_COMPONENT(ManagerSceneAnimal)

}  // namespace bibo
