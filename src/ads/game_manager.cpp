// SPDX-License-Identifier: MIT
#include "ads/game_manager.h"

#include "ads/admob_ads.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace bibo {

// Passes button presses on to the ad service; without a service no advert is asked for. The two
// reward handlers differ only in the number they store under keys::kState.
GameManager* GameManager::GMinstance = nullptr;

void GameManager::Describe(eng::TypeBuilder<GameManager>& t) {
  t.Handler("showBannerAd", &GameManager::showBannerAd);
  t.Handler("showinterstitalAd", &GameManager::showinterstitalAd);
  t.Handler("showrewardedAd", &GameManager::showrewardedAd);
  t.Handler("showrewardedAd1", &GameManager::showrewardedAd1);
}

void GameManager::Awake() { GMinstance = this; }

void GameManager::OnDestroy() {
  // A newer instance may have taken the pointer in its Awake, so only the current holder clears
  // it.
  if (GMinstance == this) GMinstance = nullptr;  // it does not outlive its scene
}

void GameManager::showBannerAd() {
  eng::LogInfo("banner");
  if (!AdmobAds::instance) return;
  AdmobAds::instance->reqBannerAd();
  AdmobAds::instance->reqBannerAd2();
}

void GameManager::showinterstitalAd() {
  eng::LogInfo("interstital");
  if (AdmobAds::instance) AdmobAds::instance->ShowInterstitialAd();
}

void GameManager::showrewardedAd() {
  // Written before the video is asked for, so the number of the pressed button is already in place
  // while it plays.
  engine().settings().SetInt(keys::kState, 1);
  if (AdmobAds::instance) AdmobAds::instance->showVideoAd();
}

void GameManager::showrewardedAd1() {
  engine().settings().SetInt(keys::kState, 2);
  if (AdmobAds::instance) AdmobAds::instance->showVideoAd();
}

ENG_REGISTER_COMPONENT(GameManager)

}  // namespace bibo
