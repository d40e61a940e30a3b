// SPDX-License-Identifier: MIT
#include "ads/watch_video_button.h"

#include "ads/admob_ads.h"
#include "engine/object.h"

namespace bibo {

// Update asks the service on each frame and switches the button only when its state differs from
// the answer; no service counts as not ready.
void WatchVideoButton::Describe(eng::TypeBuilder<WatchVideoButton>& t) { t.Field("button", &WatchVideoButton::button); }

void WatchVideoButton::Update() {
  if (!button) return;
  bool ready = AdmobAds::instance && AdmobAds::instance->IsRewardedVideoLoaded();
  if (button->activeSelf() != ready) button->SetActive(ready);
}

ENG_REGISTER_COMPONENT(WatchVideoButton)

}  // namespace bibo
