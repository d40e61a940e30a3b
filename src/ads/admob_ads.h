// SPDX-License-Identifier: MIT
#pragma once
// The one advertising service: drives the ad network for the top and bottom banners, the
// interstitial, the shared rewarded video and the rewarded interstitial, keeps them loaded, and turns
// a finished reward into pending coins under "coinsNumberReward" (the coin wallet adds them).
// It survives scene loads; every scene reaches it through `instance`.
#include <functional>
#include <string>
#include <vector>

#include "engine/ad_network.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

/// An event of the service with plain subscribe and unsubscribe.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  /// Returns an id for Unsubscribe.
  int Subscribe(Handler h) {
    handlers_.push_back({++last_, std::move(h)});
    return last_;
  }
  void Unsubscribe(int id) { std::erase_if(handlers_, [id](auto& e) { return e.first == id; }); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int last_ = 0;
};

class AdmobAds : public eng::Behaviour {
 public:
  /// The live service; null until the first one is created.
  static AdmobAds* instance;

  std::string GameID;
  std::string bannerAdId;
  std::string bannerAdId2;
  std::string InterstitialAdID;
  std::string rewarded_Ad_ID;
  std::string rewarded_Inter_Ad_ID;
  eng::AdHandle bannerAd;
  eng::AdHandle bannerAd2;
  eng::AdHandle interstitial;
  eng::AdHandle rewardedAd;
  eng::AdHandle rewardedInterstitialAd;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;
  AdEvent<> OnAdClosed;
  AdEvent<const eng::AdReward&> OnAdRewarded;
  AdEvent<> OnAdLeavingApplication;
  AdEvent<> OnAdCompleted;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void reqBannerAd();
  void reqBannerAd2();
  /// Asks again for every kind (banners only with `banners`), as after a lost connection.
  void RequestAll(bool banners);
  void hideBanner();
  void requestInterstital();
  void ShowInterstitialAd();
  void loadRewardVideo();
  void showVideoAd();
  void RequestRewardInterAd();
  void ShowRewardedInterstitialAd();
  /// Whether the shared rewarded video has loaded (the coin wallet asks before showing it).
  bool IsRewardedVideoLoaded() const;
  /// Banners show only while a scene that keeps their strips free is running (see Hide_Bannar).
  void ShowBanners(bool shown);
  /// A grown-ups' panel or dialog is open (true) or closed (false) over the scene: banners stay out
  /// of sight while any is open, so no advert lies over it or takes its taps.
  void CoverBanners(bool covered);
  /// One of those panels is open: no full-screen advert shows over it either.
  bool IsCovered() const { return covers_ > 0; }

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdClosed();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleUserEarnedReward(const eng::AdReward& reward);
  void HandleOnRewardAdleavingApp();
  void adLoadCallback(eng::AdHandle ad, const std::string* error);
  void userEarnedRewardCallback(const eng::AdReward& reward);

  static void Describe(eng::TypeBuilder<AdmobAds>& t);

 private:
  eng::AdNetwork* network() const;
  void ReplaceBanner(eng::AdHandle& slot, const std::string& unitId, eng::AdPosition position);
  void ScheduleRetry();

  void ApplyBanners();
  /// True, with a refused "show" in the trace, when a grown-ups' panel is open.
  bool RefuseUnderCover(const char* kind);

  bool bannersWanted_ = false;
  int covers_ = 0;  // panels open over the scene
  bool turnedOff_ = false;  // a parent turned adverts off; turning them on asks for adverts again
  bool videoHandlersAttached_ = false;
  bool rewardedInterLoading_ = false;  // one rewarded-interstitial load at a time
  // Failed loads re-request after a growing pause, so a network that keeps failing is not flooded.
  bool retryPending_ = false;
  double retryAt_ = 0;
  double retryDelay_ = kFirstRetryDelay;
  static constexpr double kFirstRetryDelay = 1;
  static constexpr double kMaxRetryDelay = 60;
};

}  // namespace bibo
