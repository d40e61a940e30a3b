// SPDX-License-Identifier: MIT
#include "shell/rate_menu_creation.h"

#include "core/grown_up_settings.h"
#include "core/keys.h"
#include "core/saturating.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace bibo {

namespace {
constexpr int kPlaysPerPrompt = 5;  // "NoOfPlay" value at which the dialog is shown
constexpr int kCountAfterPrompt = 1;
}  // namespace

void RateMenuCreation::Describe(eng::TypeBuilder<RateMenuCreation>& t) {
  t.Field("RateMenu", &RateMenuCreation::RateMenu);
  t.Field("x", &RateMenuCreation::x);
}

void RateMenuCreation::Awake() {
  eng::Settings& settings = engine().settings();
  x = settings.GetInt(keys::kNoOfPlay);
  if (x != kPlaysPerPrompt) {
    x = SaturatingAdd(x, 1);
    settings.SetInt(keys::kNoOfPlay, x);
    return;
  }
  // With the prompt turned off by a grown-up the count goes on, but no dialog shows.
  const bool prompt = GrownUpSettings::Current().On(Setting::RatingPrompt);
  eng::Object* dialog = RateMenu && prompt ? engine().Instantiate(*RateMenu, eng::Vec3{}) : nullptr;
  // Without a dialog to close, a pause would never end.
  if (dialog) {
    dialog_ = dialog->handle();
    resumeScale_ = engine().time().timeScale();
    engine().SetTimeScale(0);
  }
  x = kCountAfterPrompt;
  settings.SetInt(keys::kNoOfPlay, x);
}

void RateMenuCreation::Update() {
  // The dialog's close button only hides it; the pause it was shown with ends then, so a child is
  // never left in a frozen scene. Frame steps run at time scale 0 too.
  if (!dialog_.valid()) return;
  eng::Object* dialog = engine().Resolve(dialog_);
  if (dialog && dialog->activeSelf()) return;
  dialog_ = {};
  engine().SetTimeScale(resumeScale_);
}

ENG_REGISTER_COMPONENT(RateMenuCreation)

}  // namespace bibo
