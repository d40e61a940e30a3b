// SPDX-License-Identifier: MIT
#pragma once
// The stage's two ways of talking share one microphone and one character, so only one runs at a time:
// hold-to-talk (RecordVoice on "base", the record button) or talk-back (a GameController on its own
// object with its own audio source, made from a template the first time the mode is chosen and
// switched off and on after that). The stage opens in hold-to-talk. The two never sound at once either:
// talk-back stops whatever the character plays, and anything the character starts playing (a lantern
// song, a replay) ends talk-back, whose microphone would otherwise hear it and say it again.
#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class RecordVoice;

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
  /// The child is talking with Bibo: recording, a playback before its goodbye, or talk-back listening
  /// or talking back.
  bool ChildIsTalking() const;

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<StageMode>& t);

 private:
  bool talking() const { return talkBack && talkBack->activeSelf(); }
  void ShowMode();
  eng::AudioSource* stageVoice_ = nullptr;  ///< the character's own source, on "base"
  RecordVoice* recorder_ = nullptr;   ///< its song flag drives the footlights
};

}  // namespace bibo
