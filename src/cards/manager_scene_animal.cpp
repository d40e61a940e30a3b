// SPDX-License-Identifier: MIT
#include "cards/manager_scene_animal.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"

namespace bibo {

// Serves a picked animal: SetAnimalImage changes the picture and starts the name, WaitTime follows
// with the sound, and WaitTime2 ends the speech. AnimalTouchIndex is only the request; AnimalIndex
// is what the speech methods play, and it takes the request over only after the range check.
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
  // Has to come before SetAnimalImage, which goes on to speak the first animal.
  FetchVoice();
  size_t count = AnimalImageList.size();
  CheckList("ManagerSceneAnimal", "AnimalSoundList", AnimalSoundList, count);
  CheckList("ManagerSceneAnimal", "AnimalNameList", AnimalNameList, count);
  SetAnimalImage();
}

void ManagerSceneAnimal::SetAnimalImage() {
  // Kept as a signed number: compared with an unsigned size, a pick of -1 would turn into a huge
  // value and be refused instead of keeping the current animal.
  const int count = static_cast<int>(AnimalImageList.size());
  // With 5 animals, 4 is the last valid pick, 5 is refused, and -1 goes on to repeat the current
  // animal.
  if (AnimalTouchIndex >= count) {
    // A pick from scene data with no animal behind it changes nothing: the animal on show keeps its
    // picture, its name and its sound.
    eng::LogWarning("ManagerSceneAnimal: no animal " + std::to_string(AnimalTouchIndex) + " in " + object().path() +
                    "'s AnimalImageList (" + std::to_string(count) + " animals): give every pickable animal a "
                    "MyIndex below " + std::to_string(count));
    return;
  }
  // The picture object goes off here and on again below for every accepted pick, even when a
  // negative one keeps the same sprite.
  if (AnimalImage) AnimalImage->SetActive(false);
  if (AnimalTouchIndex >= 0) {
    AnimalIndex = AnimalTouchIndex;
    // Without a picture object the index has still changed, so the new animal is spoken all the
    // same.
    if (auto* renderer = AnimalImage ? AnimalImage->GetComponent<eng::SpriteRenderer>() : nullptr)
      renderer->SetSprite(AnimalImageList[AnimalIndex]);
  }
  if (AnimalImage) AnimalImage->SetActive(true);
  SpeakAnimalName();
}

void ManagerSceneAnimal::SpeakAnimalName() { StartSpeechWait(WaitTime(Say(AnimalNameList, AnimalIndex))); }

void ManagerSceneAnimal::SpeakAnimalName1() { StartSpeechWait(WaitTime2(Say(AnimalNameList, AnimalIndex))); }

// A missing sound gives a wait of 0 s, so EndSpeech is still reached and isSpeak comes down.
void ManagerSceneAnimal::SpeakAnimalSound() { StartSpeechWait(WaitTime2(Say(AnimalSoundList, AnimalIndex))); }

eng::Routine ManagerSceneAnimal::WaitTime(float t) {
  co_await eng::WaitForSeconds{t};
  SpeechWaitOver();
  SpeakAnimalSound();
}

eng::Routine ManagerSceneAnimal::WaitTime2(float t) {
  co_await eng::WaitForSeconds{t};
  SpeechWaitOver();
  EndSpeech();
}

ENG_REGISTER_COMPONENT(ManagerSceneAnimal)

}  // namespace bibo
