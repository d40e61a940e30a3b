// SPDX-License-Identifier: MIT
#pragma once
// An on/off switch of the grown-ups' corner for one grown-up setting (named as in the settings file),
// showing its state on its Image. A change has to pass the parental gate, so a child cannot turn the gate
// (or anything else here) off; a setting the system settings lock shows its lock and does not change.
#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class SettingSwitch : public eng::Behaviour {
 public:
  std::string setting;  ///< "parental-gate", "adverts", ...
  eng::SpritePtr onSprite;
  eng::SpritePtr offSprite;
  eng::ObjectRef lockBadge;  ///< shown while the setting is locked; may be unset

  void Awake() override;
  void Update() override;
  void Toggle();

  static void Describe(eng::TypeBuilder<SettingSwitch>& t);

 private:
  void Show();
  int shown_ = -1;  // the state on screen: 0 off, 1 on, +2 locked
};

}  // namespace bibo
