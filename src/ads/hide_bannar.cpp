// SPDX-License-Identifier: MIT
#include "ads/hide_bannar.h"

#include "ads/admob_ads.h"

namespace bibo {

// ShowBanners(true) goes ahead of the two requests and OnDestroy takes it back; without a service
// neither method does anything.
void Hide_Bannar::Start() {
  if (!AdmobAds::instance) return;
  AdmobAds::instance->ShowBanners(true);
  AdmobAds::instance->reqBannerAd();
  AdmobAds::instance->reqBannerAd2();
}

void Hide_Bannar::OnDestroy() {
  if (AdmobAds::instance) AdmobAds::instance->ShowBanners(false);
}

ENG_REGISTER_COMPONENT(Hide_Bannar)

}  // namespace bibo
