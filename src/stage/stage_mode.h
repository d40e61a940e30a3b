#pragma once
// The stage's two ways of talking share one microphone and one character, so only one runs at a time:
// hold-to-talk (RecordVoice on "base", the record button) or talk-back (a GameController on its own
// object with its own audio source, made from a template the first time the mode is chosen and
// switched off and on after that). The stage opens in hold-to-talk.
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class StageMode : public eng::Behaviour {
 public:
  eng::TemplatePtr talkBackTemplate;  ///< an object with an AudioSource and a GameController
  eng::ObjectRef recButton;           ///< handed to the controller: the stop-song button
  eng::Ref<eng::Image> modeButton;    ///< shows which mode runs
  eng::SpritePtr talkBackOnSprite;
  eng::SpritePtr talkBackOffSprite;
  eng::ObjectRef talkBack;            ///< the controller's object once made

  void UseHoldToTalk();
  void UseTalkBack();
  void ToggleMode();

  static void Describe(eng::TypeBuilder<StageMode>& t);

 private:
  bool talking() const { return talkBack && talkBack->activeSelf(); }
  void ShowMode();
};

}  // namespace bibo
