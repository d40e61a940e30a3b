// SPDX-License-Identifier: MIT
#include "minigames/spin_stop_spinner.h"

#include "engine/engine.h"
#include "minigames/shown_entry.h"

namespace bibo {

// Shows one spinner of a list and passes the buttons' presses on to it. Each press looks the
// spinner up again by its tag, so it reaches whichever one Change has made active. When no such
// spinner is found, no speed changes and no click sounds.
void SpinStopSpinner::Describe(eng::TypeBuilder<SpinStopSpinner>& t) {
  t.Field("spinnerList", &SpinStopSpinner::spinnerList);
  t.Field("i", &SpinStopSpinner::i);
  t.Field("effectSound", &SpinStopSpinner::effectSound);
  t.Handler("spinspinner", &SpinStopSpinner::spinspinner);
  t.Handler("stopspinner", &SpinStopSpinner::stopspinner);
  t.Handler("Change", &SpinStopSpinner::Change);
}

void SpinStopSpinner::Awake() {
  effectSourceSound = GetComponent<eng::AudioSource>();
  SetEntryShown(spinnerList, i, true);
}

bool SpinStopSpinner::FindShownSpinner() {
  eng::Object* shown = engine().FindWithTag("Spinner");
  spinSpinnerScript = shown ? shown->GetComponent<SpinSpinner>() : nullptr;
  return spinSpinnerScript != nullptr;
}

void SpinStopSpinner::PlayClick() {
  if (effectSourceSound && effectSound) effectSourceSound->PlayOneShot(effectSound, 1.0f);
}

void SpinStopSpinner::spinspinner() {
  if (!FindShownSpinner()) return;
  spinSpinnerScript->speedRotation = NextSpinSpeed(spinSpinnerScript->speedRotation);
  PlayClick();
}

void SpinStopSpinner::stopspinner() {
  if (!FindShownSpinner()) return;
  spinSpinnerScript->speedRotation = 0;
  PlayClick();
}

void SpinStopSpinner::Change() {
  if (spinnerList.empty()) return;
  // Hidden before the next is shown, so the tag search below does not meet the old one. With a
  // single entry the index stays 0 and the same spinner is hidden and shown again.
  SetEntryShown(spinnerList, i, false);
  i = i < static_cast<int32_t>(spinnerList.size()) - 1 ? i + 1 : 0;
  SetEntryShown(spinnerList, i, true);
  if (!FindShownSpinner()) return;
  PlayClick();
  spinSpinnerScript->speedRotation = 0;
}

ENG_REGISTER_COMPONENT(SpinStopSpinner)

}  // namespace bibo
