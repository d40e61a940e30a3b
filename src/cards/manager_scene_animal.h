// SPDX-License-Identifier: MIT
#pragma once
// The controller of the animal cards (on "base"): shows the animal a pick asks for, speaks its name
// and then plays its own sound. Every pick is served at once.
#include <vector>

#include "cards/card_voice.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"

namespace bibo {

class ManagerSceneAnimal : public CardVoice {
 public:
  /// Shows animal AnimalTouchIndex (a negative one keeps the current animal), then name and sound.
  void SetAnimalImage();
  /// Name, then sound.
  void SpeakAnimalName();
  /// Name only.
  void SpeakAnimalName1();
  /// Sound only.
  void SpeakAnimalSound();

  int AnimalIndex = 0;       ///< the animal shown and spoken
  int AnimalTouchIndex = 0;  ///< the animal the last pick asked for; negative keeps the current one

  void Awake() override;

  static void Describe(eng::TypeBuilder<ManagerSceneAnimal>& t);

 private:
  std::vector<eng::SpritePtr> AnimalImageList;  ///< index = animal number
  std::vector<eng::ClipPtr> AnimalSoundList;
  std::vector<eng::ClipPtr> AnimalNameList;
  eng::ObjectRef AnimalImage;

  eng::Routine WaitTime(float t);   // then the sound
  eng::Routine WaitTime2(float t);  // then the end of the speech
};

}  // namespace bibo
