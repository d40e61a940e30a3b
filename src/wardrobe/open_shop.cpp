// SPDX-License-Identifier: MIT
#include "wardrobe/open_shop.h"

#include "ads/admob_ads.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "wardrobe/wardrobe_category.h"

namespace bibo {

namespace {
// Swaps the stage's interface for the shop or the song list and counts the openings of each
// separately to time adverts. Opening and closing the shop both copy each category's worn value to
// its try-on value, so a try-on lasts only for one visit.
constexpr int kOpeningsPerAdvert = 4;  // the 4th, 8th, ... opening asks for an advert

void Show(eng::ObjectRef& o, bool visible) {
  if (o) o->SetActive(visible);
}
}  // namespace

void OpenShop::Describe(eng::TypeBuilder<OpenShop>& t) {
  t.Field("shopCanvas", &OpenShop::shopCanvas);
  t.Field("uICanvas", &OpenShop::uICanvas);
  t.Field("songCanvas", &OpenShop::songCanvas);
  t.Handler("OpenShop1", &OpenShop::OpenShop1);
  t.Handler("CloseShop", &OpenShop::CloseShop);
  t.Handler("OpenSongList", &OpenShop::OpenSongList);
}

void OpenShop::Awake() {
  if (eng::Object* base = engine().Find("base")) baseAnim = base->GetComponent<eng::Animator>();
  if (!baseAnim) eng::LogWarning("OpenShop: the stage needs an object named \"base\" with an Animator");
}

void OpenShop::OpenShop1() {
  Show(shopCanvas, true);
  Show(uICanvas, false);
  // Trying on starts from what the character wears (the random outfit too), not from a bare character.
  auto& settings = engine().settings();
  for (const WardrobeCategory* c : WardrobeCategory::All()) settings.SetInt(c->tryOnKey, settings.GetInt(c->wornKey));
  shopOpen = true;
  if (baseAnim) baseAnim->SetFloat("Speed", -1);
  // x runs 0, 1, 2, 3 over four openings; the fourth finds 3, asks for the advert and starts again
  // at 0, even when there is no advert object.
  if (x == kOpeningsPerAdvert - 1) {
    if (AdmobAds::instance) AdmobAds::instance->ShowRewardedInterstitialAd();
    x = 0;
  } else {
    ++x;
  }
}

// Closes either canvas, shop or songs. Resetting the try-on values drops a piece that was tried
// but not selected.
void OpenShop::CloseShop() {
  Show(shopCanvas, false);
  Show(songCanvas, false);
  Show(uICanvas, true);
  shopOpen = false;
  auto& settings = engine().settings();
  for (const WardrobeCategory* c : WardrobeCategory::All()) settings.SetInt(c->tryOnKey, settings.GetInt(c->wornKey));
}

void OpenShop::OpenSongList() {
  Show(songCanvas, true);
  Show(uICanvas, false);
  // y has its own count, so shop openings do not bring this advert nearer.
  if (y == kOpeningsPerAdvert - 1) {
    if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
    y = 0;
  } else {
    ++y;
  }
}

ENG_REGISTER_COMPONENT(OpenShop)

}  // namespace bibo
