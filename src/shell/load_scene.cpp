// SPDX-License-Identifier: MIT
#include "shell/load_scene.h"

#include "engine/engine.h"
#include "shell/parental_gate.h"
#include "shell/scene_names.h"
#include "shell/store_links.h"

namespace bibo {

// Turns button presses into scene changes. Describe registers the handlers, and most of them then
// make one engine call that loads a fixed scene; the class keeps no state between calls. Two
// differ: RestartScene asks the engine which scene is active, and installGameScene loads nothing
// but goes to a store page by way of the parental gate.
void LoadScene::Describe(eng::TypeBuilder<LoadScene>& t) {
  // The registered string is separate from the method's name, so renaming a method leaves its
  // handler name as it was.
  t.Handler("RestartScene", &LoadScene::RestartScene);
  t.Handler("ExplodeBallon", &LoadScene::ExplodeBallon);
  t.Handler("SpinSpinner", &LoadScene::SpinSpinner);
  t.Handler("SpwanSpinner", &LoadScene::SpwanSpinner);
  t.Handler("Fidget", &LoadScene::Fidget);
  t.Handler("Explosion", &LoadScene::Explosion);
  t.Handler("Menu", &LoadScene::Menu);
  t.Handler("EnAlfaScene", &LoadScene::EnAlfaScene);
  t.Handler("ArAlfaScene", &LoadScene::ArAlfaScene);
  t.Handler("animalScene", &LoadScene::animalScene);
  t.Handler("ArNumScene", &LoadScene::ArNumScene);
  t.Handler("EnNumScene", &LoadScene::EnNumScene);
  t.Handler("GameScene", &LoadScene::GameScene);
  t.Handler("installGameScene", &LoadScene::installGameScene);
  t.Handler("MainMenuScene", &LoadScene::MainMenuScene);
  t.Handler("RoadCrossGame", &LoadScene::RoadCrossGame);
  t.Handler("BallonRise", &LoadScene::BallonRise);
  t.Handler("CarRace", &LoadScene::CarRace);
}

// Goes by the active scene's build index, so the one handler restarts whichever scene it sits in.
void LoadScene::RestartScene() { engine().LoadScene(engine().activeSceneBuildIndex()); }
void LoadScene::ExplodeBallon() { engine().LoadScene(scenes::kExplodeBallon); }
void LoadScene::SpinSpinner() { engine().LoadScene(scenes::kSpinSpinner); }
void LoadScene::SpwanSpinner() { engine().LoadScene(scenes::kSpawnSpinner); }
void LoadScene::Fidget() { engine().LoadScene(scenes::kFidget); }
void LoadScene::Explosion() { engine().LoadScene(scenes::kExplosion); }
void LoadScene::Menu() {
  engine().SetTimeScale(1);  // a paused game resumes before the menu opens
  engine().LoadScene(scenes::kMainMenu2);
}
void LoadScene::EnAlfaScene() { engine().LoadScene(scenes::kEnAlphabet); }
void LoadScene::ArAlfaScene() { engine().LoadScene(scenes::kArAlphabet); }
void LoadScene::animalScene() { engine().LoadScene(scenes::kAnimals); }
void LoadScene::ArNumScene() { engine().LoadScene(scenes::kArNumber); }
void LoadScene::EnNumScene() { engine().LoadScene(scenes::kEnNumber); }
void LoadScene::GameScene() { engine().LoadScene(scenes::kGame); }
// The address is built before the gate is asked. The page opens at once when the gate is off or
// this object's panel was passed less than 60 s ago, otherwise after the right keys; a wrong key
// or Cancel drops the request.
void LoadScene::installGameScene() { ParentalGate::OpenThroughGate(*this, StorePageOfOtherApp(engine())); }
void LoadScene::MainMenuScene() { engine().LoadScene(scenes::kMainMenu1); }
void LoadScene::RoadCrossGame() { engine().LoadScene(scenes::kRoadStartMenu); }
void LoadScene::BallonRise() { engine().LoadScene(scenes::kBalloonRise); }
void LoadScene::CarRace() { engine().LoadScene(scenes::kCarRace); }

ENG_REGISTER_COMPONENT(LoadScene)

}  // namespace bibo
