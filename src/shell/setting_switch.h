// SPDX-License-Identifier: MIT
#pragma once
// An on/off switch of the parents' corner for one integer setting (1 on, 0 off), showing its state
// on its Image. With the parental gate on, a change has to pass the gate, so a child cannot turn the
// gate (or anything else here) off.
#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class SettingSwitch : public eng::Behaviour {
 public:
  std::string key;
  eng::SpritePtr onSprite;
  eng::SpritePtr offSprite;

  void Start() override;
  void Toggle();

  static void Describe(eng::TypeBuilder<SettingSwitch>& t);

 private:
  void Show();
};

}  // namespace bibo
