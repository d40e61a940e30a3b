// SPDX-License-Identifier: MIT
#include "shell/grown_ups_corner.h"

#include "core/grown_up_settings.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "shell/parental_gate.h"

namespace bibo {

// Shows and hides its own object, with the parental gate before showing but not before hiding, and
// refreshes the notice on enabling.
void GrownUpsCorner::Describe(eng::TypeBuilder<GrownUpsCorner>& t) {
  t.Field("notice", &GrownUpsCorner::notice);
  t.Handler("Open", &GrownUpsCorner::Open);
  t.Handler("Close", &GrownUpsCorner::Close);
}

void GrownUpsCorner::OnEnable() {
  // An unset `notice`, or one without a Text, is skipped.
  if (auto* text = notice ? notice->GetComponent<eng::Text>() : nullptr)
    text->SetText(GrownUpSettings::Current().notice());
}

void GrownUpsCorner::Open() {
  // Already open: the gate is not asked again.
  if (object().activeSelf()) return;
  ParentalGate::Ask(*this, [this] { object().SetActive(true); });
}

void GrownUpsCorner::Close() { object().SetActive(false); }

ENG_REGISTER_COMPONENT(GrownUpsCorner)

}  // namespace bibo
