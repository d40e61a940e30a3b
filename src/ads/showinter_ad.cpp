// SPDX-License-Identifier: MIT
#include "ads/showinter_ad.h"

#include "ads/admob_ads.h"

namespace bibo {

// Makes one attempt per creation, and none when no service exists yet.
void ShowinterAd::Awake() {
  if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
}

ENG_REGISTER_COMPONENT(ShowinterAd)

}  // namespace bibo
