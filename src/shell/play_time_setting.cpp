// SPDX-License-Identifier: MIT
#include "shell/play_time_setting.h"

#include <algorithm>
#include <iterator>

#include "core/grown_up_settings.h"
#include "core/texts.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/parental_gate.h"

namespace bibo {

namespace {
// Steps the daily limit through a fixed, ascending list and keeps the display in line with the
// settings. Less and More go through Step, which writes the setting once the gate is passed;
// Update notices the changed value and redraws, so Step never touches the text itself.
constexpr int kSteps[] = {0, 15, 30, 45, 60, 90, 120, 180};  // minutes; 0 = no limit
// Folds the lock into the number compared each frame: 30 minutes locked is 100030, so a change of
// lock alone also redraws.
constexpr int kLockedMark = 100000;
}  // namespace

void PlayTimeSetting::Describe(eng::TypeBuilder<PlayTimeSetting>& t) {
  t.Field("value", &PlayTimeSetting::value);
  t.Field("less", &PlayTimeSetting::less);
  t.Field("more", &PlayTimeSetting::more);
  t.Field("lockBadge", &PlayTimeSetting::lockBadge);
  t.Handler("Less", &PlayTimeSetting::Less);
  t.Handler("More", &PlayTimeSetting::More);
}

void PlayTimeSetting::Update() {
  const GrownUpSettings& settings = GrownUpSettings::Current();
  const int minutes = settings.Get(Setting::PlayTimeLimit);
  const bool locked = settings.Locked(Setting::PlayTimeLimit);
  if (minutes + (locked ? kLockedMark : 0) == shown_) return;
  shown_ = minutes + (locked ? kLockedMark : 0);
  if (auto* text = value ? value->GetComponent<eng::Text>() : nullptr)
    text->SetText(minutes == 0 ? Tr("No limit") : TrFormat("{1} min", {std::to_string(minutes)}));
  for (eng::ObjectRef* button : {&less, &more})
    if (auto* b = *button ? (*button)->GetComponent<eng::Button>() : nullptr) b->SetInteractable(!locked);
  if (lockBadge) lockBadge->SetActive(locked);
}

void PlayTimeSetting::Less() { Step(-1); }
void PlayTimeSetting::More() { Step(+1); }

void PlayTimeSetting::Step(int direction) {
  if (GrownUpSettings::Current().Locked(Setting::PlayTimeLimit)) return;
  // The limit is read when the gate is passed, not when the button is tapped, as it may change in
  // between.
  ParentalGate::Ask(*this, [direction] {
    GrownUpSettings& settings = GrownUpSettings::Current();
    const int now = settings.Get(Setting::PlayTimeLimit);
    // The next step up or down from the value now, which the file may have set between the steps.
    int next = now;
    if (direction > 0) {
      // First step above the value: 30 and 40 both give 45, while 180 finds none and stays.
      const int* up = std::upper_bound(std::begin(kSteps), std::end(kSteps), now);
      next = up == std::end(kSteps) ? now : *up;
    } else {
      // The step before the first one not below the value: 30 gives 15, 40 gives 30, and 0 stays
      // 0.
      const int* at = std::lower_bound(std::begin(kSteps), std::end(kSteps), now);
      next = at == std::begin(kSteps) ? 0 : *(at - 1);
    }
    settings.Set(Setting::PlayTimeLimit, next);
  });
}

ENG_REGISTER_COMPONENT(PlayTimeSetting)

}  // namespace bibo
