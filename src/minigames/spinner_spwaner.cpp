// SPDX-License-Identifier: MIT
#include "minigames/spinner_spwaner.h"

#include "core/first_touch.h"
#include "engine/engine.h"

namespace bibo {

// Turns a touch that begins within the height band into a new spinner. Update has the touch's
// world point written to touchPos, and SpawnSpinner drops its random pick there. SpawnSpinner is
// also a handler, and when fired that way it uses the point touchPos holds at the time.
void SpinnerSpwaner::Describe(eng::TypeBuilder<SpinnerSpwaner>& t) {
  t.Field("spinnerList", &SpinnerSpwaner::spinnerList);
  t.Field("touchPos", &SpinnerSpwaner::touchPos);
  t.Field("yMin", &SpinnerSpwaner::yMin);
  t.Field("yMax", &SpinnerSpwaner::yMax);
  t.Field("effectSound", &SpinnerSpwaner::effectSound);
  t.Handler("SpawnSpinner", &SpinnerSpwaner::SpawnSpinner);
}

void SpinnerSpwaner::Awake() { effectSourceSound = GetComponent<eng::AudioSource>(); }

void SpinnerSpwaner::Update() {
  eng::Touch touch;
  if (!ReadFirstTouch(engine(), &touch, &touchPos)) return;
  if (touch.phase == eng::TouchPhase::Began && touchPos.y >= yMin && touchPos.y <= yMax) SpawnSpinner();
}

void SpinnerSpwaner::SpawnSpinner() {
  if (spinnerList.empty()) return;
  // The upper bound is excluded, so three templates give an index from 0 to 2.
  const eng::TemplatePtr& spinner =
      spinnerList[static_cast<size_t>(engine().random().Range(0, static_cast<int>(spinnerList.size())))];
  if (spinner) engine().Instantiate(*spinner, {touchPos.x, touchPos.y, 0});
  if (effectSourceSound && effectSound) effectSourceSound->PlayOneShot(effectSound, 1.0f);
}

ENG_REGISTER_COMPONENT(SpinnerSpwaner)

}  // namespace bibo
