// SPDX-License-Identifier: MIT
#include "shell/rate_menu.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "shell/parental_gate.h"
#include "shell/store_links.h"

namespace bibo {

namespace {
// Sends the player to the store page or to a support mail, depending on the slider. Update
// refreshes the choice every frame and Rate reads it; both ways out pass the parental gate.
constexpr float kGoodRating = 2.5f;  // stars; 2.5 itself is good
}  // namespace

void RateMenu::Describe(eng::TypeBuilder<RateMenu>& t) {
  t.Field("sliderStar", &RateMenu::sliderStar);
  t.Field("rate", &RateMenu::rate);
  t.Handler("Rate", &RateMenu::Rate);
  t.Handler("Feedback", &RateMenu::Feedback);
  t.Handler("Close", &RateMenu::Close);
}

void RateMenu::Update() {
  if (sliderStar) rate = sliderStar->value() >= kGoodRating;
}

void RateMenu::Rate() {
  if (!rate) {
    Feedback();
    return;
  }
  ParentalGate::OpenThroughGate(*this, StorePageOfThisApp(engine()), [] { eng::LogInfo("Rate"); });
}

void RateMenu::Feedback() { ParentalGate::OpenThroughGate(*this, SupportMailLink(engine())); }

// Hides the dialog without destroying it; RateMenuCreation watches for that to end its pause.
void RateMenu::Close() { object().SetActive(false); }

ENG_REGISTER_COMPONENT(RateMenu)

}  // namespace bibo
