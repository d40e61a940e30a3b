// SPDX-License-Identifier: MIT
#include "shell/sceen_manager.h"

#include "engine/engine.h"
#include "engine/microphone.h"
#include "shell/scene_names.h"

namespace bibo {

namespace {
constexpr int kStartScreenFrameRate = 30;
constexpr float kWaitBeforeStage = 0.2f;  // seconds of game time: the loading text shows first
}  // namespace

void SceenManager::Describe(eng::TypeBuilder<SceenManager>& t) {
  t.Field("startButton", &SceenManager::startButton);
  t.Field("loadingText", &SceenManager::loadingText);
  t.Field("permissionImage", &SceenManager::permissionImage);
  t.Handler("LoadPermission", &SceenManager::LoadPermission);
  t.Handler("GoToGame", &SceenManager::GoToGame);
}

void SceenManager::Start() { engine().SetTargetFrameRate(kStartScreenFrameRate); }

void SceenManager::LoadPermission() {
  if (permissionImage) permissionImage->SetActive(true);
  if (startButton) startButton->SetActive(false);
}

void SceenManager::GoToGame() {
  // The child's tap on the microphone panel: where the platform asks for the microphone (a browser),
  // it asks now, while the stage loads.
  engine().microphone().RequestAccess();
  if (loadingText) loadingText->SetActive(true);
  if (permissionImage) permissionImage->SetActive(false);
  StartRoutine(wait());
}

eng::Routine SceenManager::wait() {
  // The wait counts game time, so a time scale of 0 would hold the stage back.
  co_await eng::WaitForSeconds{kWaitBeforeStage};
  engine().LoadScene(scenes::kGame);
}

// Nothing here restores the earlier orientation when the object goes away.
void TryOrientation::Start() { engine().SetOrientation(eng::ScreenOrientation::LandscapeLeft); }
void Ori_Port::Start() { engine().SetOrientation(eng::ScreenOrientation::Portrait); }

ENG_REGISTER_COMPONENT(SceenManager)
ENG_REGISTER_COMPONENT(TryOrientation)
ENG_REGISTER_COMPONENT(Ori_Port)

}  // namespace bibo
