// SPDX-License-Identifier: MIT
#pragma once
// Scene navigation: each public handler, bound to a menu or game button, loads one scene by name.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class LoadScene : public eng::Behaviour {
 public:
  void RestartScene();
  void ExplodeBallon();
  void SpinSpinner();
  void SpwanSpinner();
  void Fidget();
  void Explosion();
  void Menu();
  void EnAlfaScene();
  void ArAlfaScene();
  void animalScene();
  void ArNumScene();
  void EnNumScene();
  void GameScene();
  void installGameScene();
  void MainMenuScene();
  void RoadCrossGame();
  void BallonRise();
  void CarRace();

  static void Describe(eng::TypeBuilder<LoadScene>& t);
};

}  // namespace bibo
