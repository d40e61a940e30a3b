// SPDX-License-Identifier: MIT
#include "ads/covers_banners.h"

#include "ads/admob_ads.h"

namespace bibo {

// Pairs each cover with one uncover: covering_ is set only when a service was there to count the
// panel, so a disable without it changes nothing.
void CoversBanners::OnEnable() {
  if (!AdmobAds::instance || covering_) return;
  covering_ = true;
  AdmobAds::instance->CoverBanners(true);
}

void CoversBanners::OnDisable() {
  if (!covering_) return;
  covering_ = false;
  if (AdmobAds::instance) AdmobAds::instance->CoverBanners(false);
}

ENG_REGISTER_COMPONENT(CoversBanners)

}  // namespace bibo
