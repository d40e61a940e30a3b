// SPDX-License-Identifier: MIT
#include "shell/setting_switch.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/parental_gate.h"

namespace bibo {

void SettingSwitch::Describe(eng::TypeBuilder<SettingSwitch>& t) {
  t.Field("key", &SettingSwitch::key);
  t.Field("onSprite", &SettingSwitch::onSprite);
  t.Field("offSprite", &SettingSwitch::offSprite);
  t.Handler("Toggle", &SettingSwitch::Toggle);
}

void SettingSwitch::Start() { Show(); }

void SettingSwitch::Toggle() {
  if (key.empty()) return;
  ParentalGate::Ask(*this, [this] {
    eng::Settings& settings = engine().settings();
    settings.SetInt(key, settings.GetInt(key) == 1 ? 0 : 1);
    Show();
  });
}

void SettingSwitch::Show() {
  if (auto* image = object().GetComponent<eng::Image>())
    image->SetSprite(engine().settings().GetInt(key) == 1 ? onSprite : offSprite);
}

ENG_REGISTER_COMPONENT(SettingSwitch)

}  // namespace bibo
