// SPDX-License-Identifier: MIT
#include "ads/show_int_ads_auto.h"

#include "ads/admob_ads.h"

namespace bibo {

namespace {
constexpr float kFirstDelay = 177;  // seconds of game time
constexpr float kPeriod = 150;
}  // namespace

void ShowIntAdsAuto::Start() { InvokeRepeating("ShowAds", kFirstDelay, kPeriod); }

void ShowIntAdsAuto::ShowAds() {
  if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
}

ENG_REGISTER_COMPONENT(ShowIntAdsAuto)

}  // namespace bibo
