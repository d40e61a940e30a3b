#include "ads/hide_bannar.h"

#include "ads/admob_ads.h"

namespace bibo {

void Hide_Bannar::Start() {
  if (!AdmobAds::instance) return;
  AdmobAds::instance->reqBannerAd();
  AdmobAds::instance->reqBannerAd2();
}

ENG_REGISTER_COMPONENT(Hide_Bannar)

}  // namespace bibo
