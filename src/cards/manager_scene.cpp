// SPDX-License-Identifier: MIT
#include "cards/manager_scene.h"

namespace bibo {

// Steps through a deck of cards and speaks each one as a chain of clips and timed waits.
// SpeakLetterName plays the main name, WaitTime then starts the companion name, and WaitTime2
// leads to EndOfSpeech, which brings the buttons back. Each wait lasts as long as Say reports, 0
// for a missing clip, so the chain goes on without it. LetterIndex picks the entry in all four
// lists.
void ManagerScene::Describe(eng::TypeBuilder<ManagerScene>& t) {
  t.Field("LetterImageList", &ManagerScene::LetterImageList);
  t.Field("AnimalImageList", &ManagerScene::AnimalImageList);
  t.Field("LetterNameList", &ManagerScene::LetterNameList);
  t.Field("AnimalNameList", &ManagerScene::AnimalNameList);
  t.Field("LetterImage", &ManagerScene::LetterImage);
  t.Field("AnimalImage", &ManagerScene::AnimalImage);
  t.Field("NextBtn", &ManagerScene::NextBtn);
  t.Field("PreviousBtn", &ManagerScene::PreviousBtn);
  t.Field("animImage1", &ManagerScene::animImage1);
  t.Field("animImage2", &ManagerScene::animImage2);
  t.Field("LetterIndex", &ManagerScene::LetterIndex);
  t.Field("isSpeak", &ManagerScene::isSpeak);
  t.Handler("NextLetter", &ManagerScene::NextLetter);
  t.Handler("PrevLetter", &ManagerScene::PrevLetter);
  t.Handler("SpeakLetterName", &ManagerScene::SpeakLetterName);
  t.Handler("SpeakLetterName1", &ManagerScene::SpeakLetterName1);
  t.Handler("SpeakAnimalName", &ManagerScene::SpeakAnimalName);
}

void ManagerScene::Awake() {
  // Comes before SpeakLetterName, which needs the source and the animator found here.
  FetchVoice();
  size_t count = LetterImageList.size();
  CheckList("ManagerScene", "AnimalImageList", AnimalImageList, count);
  CheckList("ManagerScene", "LetterNameList", LetterNameList, count);
  CheckList("ManagerScene", "AnimalNameList", AnimalNameList, count);
  SpeakLetterName();
}

void ManagerScene::ShowButton(eng::Ref<eng::Button>& button, bool visible) {
  if (button) button->object().SetActive(visible);
}

// isSpeak goes up only in Update, so until then it is the hidden buttons that hold back a press on
// Next or Previous.
float ManagerScene::StartMainName() {
  ShowButton(NextBtn, false);
  ShowButton(PreviousBtn, false);
  if (animImage1) animImage1->SetTrigger("image1");
  return Say(LetterNameList, LetterIndex);
}

// The argument is worked out first, so the clip is already playing when the wait for its length
// begins.
void ManagerScene::SpeakLetterName() { StartSpeechWait(WaitTime(StartMainName())); }

void ManagerScene::SpeakLetterName1() { StartSpeechWait(WaitTime2(StartMainName())); }

void ManagerScene::SpeakAnimalName() {
  ShowButton(NextBtn, false);
  ShowButton(PreviousBtn, false);
  if (animImage2) animImage2->SetTrigger("image2");
  StartSpeechWait(WaitTime2(Say(AnimalNameList, LetterIndex)));
}

eng::Routine ManagerScene::WaitTime(float t) {
  co_await eng::WaitForSeconds{t};
  // Gives this wait's count back before SpeakAnimalName adds the next one.
  SpeechWaitOver();
  SpeakAnimalName();
}

eng::Routine ManagerScene::WaitTime2(float t) {
  co_await eng::WaitForSeconds{t};
  SpeechWaitOver();
  EndOfSpeech();
}

void ManagerScene::EndOfSpeech() {
  int count = static_cast<int>(LetterImageList.size());
  // In a deck of 3, index 0 shows only Next, index 1 shows both and index 2 shows only Previous.
  if (LetterIndex > 0) {
    ShowButton(NextBtn, LetterIndex < count - 1);
    ShowButton(PreviousBtn, true);
  } else {
    ShowButton(PreviousBtn, false);
    ShowButton(NextBtn, true);
  }
  EndSpeech();
}

void ManagerScene::StepTo(int index) {
  // A step asked for during speech is dropped, not queued.
  if (isSpeak) return;
  // Checked before LetterIndex changes, so the deck does not wrap: in a deck of 3, a step to -1 or
  // 3 leaves the card as it is.
  if (index < 0 || index >= static_cast<int>(LetterImageList.size())) return;
  LetterIndex = index;
  SpeakLetterName();
  auto show = [](eng::ObjectRef& picture, const std::vector<eng::SpritePtr>& list, int i) {
    // A card without its picture (a short list, warned about at load) shows none, not the last card's.
    if (!picture) return;
    // Only the upper bound needs a test here, as a negative index was turned away above.
    if (auto* renderer = picture->GetComponent<eng::SpriteRenderer>())
      renderer->SetSprite(i < static_cast<int>(list.size()) ? list[i] : nullptr);
  };
  show(LetterImage, LetterImageList, LetterIndex);
  show(AnimalImage, AnimalImageList, LetterIndex);
}

void ManagerScene::NextLetter() { StepTo(LetterIndex + 1); }

void ManagerScene::PrevLetter() { StepTo(LetterIndex - 1); }

ENG_REGISTER_COMPONENT(ManagerScene)

}  // namespace bibo
