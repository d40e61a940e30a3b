// SPDX-License-Identifier: MIT
#include "ads/show_int_ads_auto.h"

#include "ads/admob_ads.h"
#include "engine/engine.h"

namespace bibo {

namespace {
// Runs a repeating timer for interstitials and holds back a show that falls at a busy moment.
// ShowAds either shows at once or sets waiting_; Update then makes the deferred show on the first
// frame on which Busy returns nullptr. With these values the timer fires at 177, 327 and 477 s.
constexpr float kFirstDelay = 177;  // seconds of game time
constexpr float kPeriod = 150;
constexpr double kQuietAfterTouch = 2;  // unscaled s without a touch before a waiting show comes
}  // namespace

void ShowIntAdsAuto::Describe(eng::TypeBuilder<ShowIntAdsAuto>& t) {
  t.Field("waitWhileShown", &ShowIntAdsAuto::waitWhileShown);
  t.Field("stageMode", &ShowIntAdsAuto::stageMode);
  t.Handler("ShowAds", &ShowIntAdsAuto::ShowAds);
}

void ShowIntAdsAuto::Start() { InvokeRepeating("ShowAds", kFirstDelay, kPeriod); }

void ShowIntAdsAuto::Update() {
  const eng::Input& input = engine().input();
  // The changed count catches a tap that is already over by this frame; pointerDown keeps a finger
  // that rests on the screen counting as a touch. This runs before Busy below, which reads
  // lastTouch_.
  if (input.pointerEvents() != pointerEvents_ || input.pointerDown()) {
    pointerEvents_ = input.pointerEvents();
    lastTouch_ = engine().time().unscaledTime();
  }
  if (waiting_ && !Busy()) {
    waiting_ = false;
    if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
  }
}

// The first reason that applies is returned, and it is the one ShowAds writes to the trace.
const char* ShowIntAdsAuto::Busy() const {
  if (AdmobAds::instance && AdmobAds::instance->IsCovered()) return "a grown-ups' panel is open";
  for (const eng::ObjectRef& panel : waitWhileShown)
    if (panel && panel->activeInHierarchy()) return "a panel is open";
  if (stageMode && stageMode->ChildIsTalking()) return "the child is talking with Bibo";
  // A last touch at 10 s keeps this busy until 12 s. Before the first touch lastTouch_ is -1e9,
  // which counts as quiet.
  if (engine().time().unscaledTime() - lastTouch_ < kQuietAfterTouch) return "the child is touching the screen";
  return nullptr;
}

void ShowIntAdsAuto::ShowAds() {
  if (!AdmobAds::instance || waiting_) return;
  if (const char* reason = Busy()) {
    waiting_ = true;
    engine().TraceEvent("ad", {{"action", "deferred"}, {"kind", "interstitial"}, {"reason", reason}});
    return;
  }
  AdmobAds::instance->ShowInterstitialAd();
}

ENG_REGISTER_COMPONENT(ShowIntAdsAuto)

}  // namespace bibo
