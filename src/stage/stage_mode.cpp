// SPDX-License-Identifier: MIT
#include "stage/stage_mode.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "stage/game_controller.h"
#include "stage/record_voice.h"

namespace bibo {

void StageMode::Describe(eng::TypeBuilder<StageMode>& t) {
  t.Field("talkBackTemplate", &StageMode::talkBackTemplate);
  t.Field("recButton", &StageMode::recButton);
  t.Field("modeButton", &StageMode::modeButton);
  t.Field("talkBackOnSprite", &StageMode::talkBackOnSprite);
  t.Field("talkBackOffSprite", &StageMode::talkBackOffSprite);
  t.Handler("UseHoldToTalk", &StageMode::UseHoldToTalk);
  t.Handler("UseTalkBack", &StageMode::UseTalkBack);
  t.Handler("ToggleMode", &StageMode::ToggleMode);
}

void StageMode::Awake() {
  if (eng::Object* base = engine().Find("base")) {
    stageVoice_ = base->GetComponent<eng::AudioSource>();
    recorder_ = base->GetComponent<RecordVoice>();
  }
}

void StageMode::Update() {
  if (talking() && stageVoice_ && stageVoice_->isPlaying()) UseHoldToTalk();
}

void StageMode::UseHoldToTalk() {
  // Switching the controller's object off drops its pending moves and ends its microphone loop
  // before the record button opens the microphone for itself.
  if (talkBack) talkBack->SetActive(false);
  ShowMode();
}

void StageMode::UseTalkBack() {
  // A song or a hold-to-talk playback (which runs on through its recording's silent end) gives way.
  if (stageVoice_) stageVoice_->Stop();
  if (recorder_) recorder_->isPlaySong = false;
  if (talkBack) {
    talkBack->SetActive(true);
  } else if (talkBackTemplate) {
    eng::Object* made = engine().Instantiate(*talkBackTemplate, eng::Vec3{});
    if (auto* controller = made ? made->GetComponent<GameController>() : nullptr) {
      // A template cannot point into the scene; the controller only needs this from its first frame on.
      // It gets no canvas: the stage's interface is on screen already (the mode button is on it), and a
      // delayed show would bring it back over a shop or song list opened in the meantime.
      controller->recButton = recButton;
      if (auto* stop = recButton ? recButton->GetComponent<eng::Button>() : nullptr) {
        stop->AddListener(*controller, [controller] { controller->StopSong(); });
      }
      talkBack = made;
    } else {
      eng::LogWarning("StageMode: talkBackTemplate must make an object with a GameController");
    }
  }
  ShowMode();
}

void StageMode::ToggleMode() {
  if (talking())
    UseHoldToTalk();
  else
    UseTalkBack();
}

bool StageMode::ChildIsTalking() const {
  if (recorder_ && recorder_->RecordingOrPlayingBack()) return true;
  auto* controller = talking() ? talkBack->GetComponent<GameController>() : nullptr;
  return controller && controller->_playerState != PlayerState::Idle && !controller->isPlaySong;
}

void StageMode::ShowMode() {
  if (modeButton) modeButton->SetSprite(talking() ? talkBackOnSprite : talkBackOffSprite);
}

ENG_REGISTER_COMPONENT(StageMode)

}  // namespace bibo
