// SPDX-License-Identifier: MIT
#include "shell/load_ads.h"

#include "ads/admob_ads.h"
#include "core/grown_up_settings.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace bibo {

namespace {
constexpr int kFrameRate = 30;
constexpr float kFirstRatePrompt = 61;   // seconds of game time after the scene starts
constexpr float kRatePromptPeriod = 255;  // seconds between later showings
}  // namespace

void loadADS::Describe(eng::TypeBuilder<loadADS>& t) {
  t.Field("x", &loadADS::x);
  t.Field("rateMenu", &loadADS::rateMenu);
  t.Handler("ShowRateMenu", &loadADS::ShowRateMenu);
}

void loadADS::Start() {
  engine().SetTargetFrameRate(kFrameRate);
  if (AdmobAds* ads = AdmobAds::instance) {
    ads->requestInterstital();
    ads->loadRewardVideo();
    ads->RequestRewardInterAd();
  }
  InvokeRepeating("ShowRateMenu", kFirstRatePrompt, kRatePromptPeriod);
}

void loadADS::Update() {
  bool online = engine().reachability() != eng::Reachability::NotReachable;
  if (online && x == 1) {
    // Back online after at least one frame without: every kind of advert is asked for once.
    if (AdmobAds* ads = AdmobAds::instance) ads->RequestAll(true);
    x = 0;
  } else if (!online) {
    x = 1;
  }
}

void loadADS::ShowRateMenu() {
  if (rateMenu && GrownUpSettings::Current().On(Setting::RatingPrompt)) rateMenu->SetActive(true);
}

ENG_REGISTER_COMPONENT(loadADS)

}  // namespace bibo
