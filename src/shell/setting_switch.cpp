// SPDX-License-Identifier: MIT
#include "shell/setting_switch.h"

#include "core/grown_up_settings.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/parental_gate.h"

namespace bibo {

// Keeps a switch in step with one grown-up setting, looked up by name. Update polls through Show,
// so changes made elsewhere appear too, and Toggle writes to the shared settings only inside the
// gate's callback. An unknown name is warned of once in Awake; after that Show and Toggle do
// nothing.
void SettingSwitch::Describe(eng::TypeBuilder<SettingSwitch>& t) {
  t.Field("setting", &SettingSwitch::setting);
  t.Field("onSprite", &SettingSwitch::onSprite);
  t.Field("offSprite", &SettingSwitch::offSprite);
  t.Field("lockBadge", &SettingSwitch::lockBadge);
  t.Handler("Toggle", &SettingSwitch::Toggle);
}

void SettingSwitch::Awake() {
  if (!SettingNamed(setting)) eng::LogWarning("SettingSwitch: no grown-up setting '" + setting + "' on '" + object().name() + "'");
  Show();
}

void SettingSwitch::Update() { Show(); }

void SettingSwitch::Toggle() {
  const SettingInfo* info = SettingNamed(setting);
  if (!info || GrownUpSettings::Current().Locked(info->setting)) return;
  Setting s = info->setting;
  ParentalGate::Ask(*this, [this, s] {
    GrownUpSettings& settings = GrownUpSettings::Current();
    // Read when the gate calls back, not at the tap, so the flip starts from the value of that
    // moment.
    settings.Set(s, settings.On(s) ? 0 : 1);
    Show();
  });
}

void SettingSwitch::Show() {
  const SettingInfo* info = SettingNamed(setting);
  if (!info) return;
  const GrownUpSettings& settings = GrownUpSettings::Current();
  // On and locked gives 1 + 2 = 3. No state equals the initial -1, so the first Show with a known
  // setting always draws.
  int state = (settings.On(info->setting) ? 1 : 0) + (settings.Locked(info->setting) ? 2 : 0);
  if (state == shown_) return;
  shown_ = state;
  if (auto* image = object().GetComponent<eng::Image>()) image->SetSprite(state & 1 ? onSprite : offSprite);
  if (auto* button = object().GetComponent<eng::Button>()) button->SetInteractable(!(state & 2));
  if (lockBadge) lockBadge->SetActive(state & 2);
}

ENG_REGISTER_COMPONENT(SettingSwitch)

}  // namespace bibo
