// SPDX-License-Identifier: MIT
#pragma once
// The controller of a deck of letter or number cards (on "base"): speaks the card's main name, then
// its companion's name, and only then shows Next and Previous again. Touches on the pictures speak a
// name again.
#include <vector>

#include "cards/card_voice.h"
#include "engine/animator.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace bibo {

class ManagerScene : public CardVoice {
 public:
  void NextLetter();
  void PrevLetter();
  /// Main name, companion name, then the buttons back.
  void SpeakLetterName();
  /// Main name only, then the buttons back.
  void SpeakLetterName1();
  /// Companion name, then the buttons back.
  void SpeakAnimalName();

  eng::Ref<eng::Animator> animImage1;  ///< fired "image1" as the main name starts
  eng::Ref<eng::Animator> animImage2;  ///< fired "image2" as the companion name starts
  int LetterIndex = 0;                 ///< the card shown, 0 .. deck size - 1

  void Awake() override;

  static void Describe(eng::TypeBuilder<ManagerScene>& t);

 private:
  std::vector<eng::SpritePtr> LetterImageList;  ///< main picture per card; its length is the deck size
  std::vector<eng::SpritePtr> AnimalImageList;
  std::vector<eng::ClipPtr> LetterNameList;
  std::vector<eng::ClipPtr> AnimalNameList;
  eng::ObjectRef LetterImage;
  eng::ObjectRef AnimalImage;
  eng::Ref<eng::Button> NextBtn;
  eng::Ref<eng::Button> PreviousBtn;

  eng::Routine WaitTime(float t);   // then the companion name
  eng::Routine WaitTime2(float t);  // then the end of the speech
  void EndOfSpeech();
  void StepTo(int index);
  void ShowButton(eng::Ref<eng::Button>& button, bool visible);
  /// Hides the buttons, fires "image1" and plays the main name; returns its length in s.
  float StartMainName();
};

}  // namespace bibo
