// SPDX-License-Identifier: MIT
#pragma once
// Dresses the stage's character in the look chosen in the character shop ("PlayerIndex"): every part
// picture of the default look is swapped for the same file in the chosen look's folder, and the
// animator is rebound so its sprite keys come from that folder too. Accessories are not touched.
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/sprite_renderer.h"

namespace bibo {

class ChosenCharacter : public eng::Behaviour {
 public:
  std::string defaultFolder = "sprites/character/";  ///< the look the scene is drawn in
  std::vector<std::string> looks;                    ///< folder of look i; an unknown index keeps look 0

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<ChosenCharacter>& t);

 private:
  void Wear(int look);
  std::vector<std::pair<eng::Ref<eng::SpriteRenderer>, std::string>> parts_;  // renderer, file name
  int worn_ = -1;
};

}  // namespace bibo
