// SPDX-License-Identifier: MIT
#include "ads/admob_ads.h"

#include <algorithm>

#include "core/grown_up_settings.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "shell/parental_gate.h"

namespace bibo {

namespace {
constexpr eng::AdSize kBannerSize{320, 50};
// These two amounts are what the reward handlers store under kCoinsNumberReward. The eng::AdReward
// passed by the network is ignored, so a change of payout is made here.
constexpr int kVideoReward = 50;
constexpr int kRewardedInterstitialReward = 10;

// Every request is the same: child-directed, G-rated at most.
eng::AdRequest ChildDirectedRequest() { return eng::AdRequest{}; }
}  // namespace

// Set by the first Awake and cleared by that same object's OnDestroy, so it is null before and
// after.
AdmobAds* AdmobAds::instance = nullptr;

void AdmobAds::Describe(eng::TypeBuilder<AdmobAds>& t) {
  t.Handler("reqBannerAd", &AdmobAds::reqBannerAd);
  t.Handler("reqBannerAd2", &AdmobAds::reqBannerAd2);
  t.Handler("hideBanner", &AdmobAds::hideBanner);
  t.Handler("requestInterstital", &AdmobAds::requestInterstital);
  t.Handler("ShowInterstitialAd", &AdmobAds::ShowInterstitialAd);
  t.Handler("loadRewardVideo", &AdmobAds::loadRewardVideo);
  t.Handler("showVideoAd", &AdmobAds::showVideoAd);
  t.Handler("RequestRewardInterAd", &AdmobAds::RequestRewardInterAd);
  t.Handler("ShowRewardedInterstitialAd", &AdmobAds::ShowRewardedInterstitialAd);
}

// Null means either that adverts are switched off or that there is no ad service, and callers
// treat both as "do nothing". The setting is read again on every call, so a change takes effect at
// the next request or show.
eng::AdNetwork* AdmobAds::network() const {
  // A parent may turn adverts off in the grown-ups' corner: then nothing is requested or shown.
  if (!GrownUpSettings::Current().On(Setting::Adverts)) return nullptr;
  return engine().services().ads.get();
}

void AdmobAds::Awake() {
  // A second copy destroys its own object and returns before touching shared state. Start and
  // OnDestroy repeat the instance test, so a duplicate can neither initialise the network nor
  // clear the link set by the first.
  if (instance && instance != this) {
    engine().Destroy(&object());
    return;
  }
  instance = this;
  engine().KeepAcrossLoads(&object());
  ShowBanners(false);  // until a scene that keeps the banner strips free asks for them
  eng::Engine& e = engine();
  GameID = e.ConfigString("adApplicationId");
  bannerAdId = e.ConfigString("adTopBannerUnitId");
  bannerAdId2 = e.ConfigString("adBottomBannerUnitId");
  InterstitialAdID = e.ConfigString("adInterstitialUnitId");
  rewarded_Ad_ID = e.ConfigString("adRewardedVideoUnitId");
  rewarded_Inter_Ad_ID = e.ConfigString("adRewardedInterstitialUnitId");
  // Reads the service directly, not through network(), so the video handle and the gate are in
  // place even when adverts are off at launch and get turned on later.
  if (eng::AdNetwork* n = engine().services().ads.get()) {
    rewardedAd = n->RewardedVideo();
    // An advert for another app leaves the app only past the parental gate, like every other link.
    n->SetOutboundLink([this](const std::string& url, std::function<void()> opened) {
      ParentalGate::OpenThroughGate(*this, url, std::move(opened));
    });
  }
}

void AdmobAds::Start() {
  if (instance != this) return;
  if (eng::AdNetwork* n = network()) n->Initialize(GameID);
}

void AdmobAds::OnDestroy() {
  // Only when the app ends (or its engine goes): no later scene may reach a freed service.
  if (instance != this) return;
  instance = nullptr;
  // The link callback captured this, so it is replaced by an empty one before the object goes,
  // even with adverts off.
  if (eng::AdNetwork* n = engine().services().ads.get()) n->SetOutboundLink({});
}

void AdmobAds::RequestAll(bool banners) {
  if (banners) {
    reqBannerAd();
    reqBannerAd2();
  }
  requestInterstital();
  RequestRewardInterAd();
  loadRewardVideo();
}

// Polls the adverts setting each frame. While it is off the early return also holds back a waiting
// retry, which stays pending until adverts return.
void AdmobAds::Update() {
  if (!network()) {
    // Adverts were turned off: the banners on screen go too.
    if (eng::AdNetwork* n = engine().services().ads.get())
      for (eng::AdHandle* slot : {&bannerAd, &bannerAd2})
        if (*slot) {
          // Clearing the handle afterwards keeps the next frame from destroying the same banner
          // twice.
          n->Destroy(*slot);
          *slot = {};
        }
    turnedOff_ = true;
    return;
  }
  if (turnedOff_) {
    // Adverts are back on: ask again for what this scene shows, as after a lost connection.
    turnedOff_ = false;
    // ApplyBanners does nothing while adverts are off, so changes to bannersWanted_ or covers_
    // made meanwhile reach the network only now.
    ApplyBanners();
    RequestAll(bannersWanted_);
  }
  // Unscaled time keeps the retry running when game time is slowed or paused. The flag is cleared
  // before the requests so that a new failure can schedule the next retry.
  if (retryPending_ && engine().time().unscaledTime() >= retryAt_) {
    retryPending_ = false;
    reqBannerAd();
    requestInterstital();
    loadRewardVideo();
  }
}

// The slot is taken by reference because the new handle must replace the old one in the member.
// The listener is attached before Load so that no result can arrive unheard. With adverts off the
// slot is left as it was.
void AdmobAds::ReplaceBanner(eng::AdHandle& slot, const std::string& unitId, eng::AdPosition position) {
  eng::AdNetwork* n = network();
  if (!n) return;
  if (slot) n->Destroy(slot);
  slot = n->CreateBanner(unitId, kBannerSize, position);
  eng::AdListener l;
  l.loaded = [this] { HandleOnAdLoaded(); };
  l.failedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
  n->SetListener(slot, std::move(l));
  n->Load(slot, ChildDirectedRequest());
}

void AdmobAds::reqBannerAd() { ReplaceBanner(bannerAd, bannerAdId, eng::AdPosition::Top); }

void AdmobAds::reqBannerAd2() { ReplaceBanner(bannerAd2, bannerAdId2, eng::AdPosition::Bottom); }

// Removes the top banner only. bannersWanted_ is untouched, so a later reqBannerAd builds a new
// one.
void AdmobAds::hideBanner() {
  eng::AdNetwork* n = network();
  if (!n || !bannerAd) return;
  n->Destroy(bannerAd);
  bannerAd = {};
}

void AdmobAds::requestInterstital() {
  eng::AdNetwork* n = network();
  if (!n) return;
  if (interstitial) n->Destroy(interstitial);  // an older one can never be shown again
  interstitial = n->CreateInterstitial(InterstitialAdID);
  eng::AdListener l;
  l.loaded = [this] { HandleOnAdLoaded(); };
  l.failedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
  l.opening = [this] { HandleOnAdOpened(); };
  // Closing the advert requests the next one, so each interstitial shown prepares its successor.
  l.closed = [this] { HandleOnAdClosed(); };
  l.leavingApplication = [this] { HandleOnAdLeavingApplication(); };
  n->SetListener(interstitial, std::move(l));
  n->Load(interstitial, ChildDirectedRequest());
}

bool AdmobAds::RefuseUnderCover(const char* kind) {
  if (!IsCovered()) return false;
  engine().TraceEvent("ad", {{"action", "show"}, {"kind", kind}, {"result", "refused"},
                             {"reason", "a grown-ups' panel is open"}});
  return true;
}

void AdmobAds::ShowInterstitialAd() {
  eng::AdNetwork* n = network();
  // The cover test comes last, so a refusal is traced only when there was an advert to refuse.
  if (!n || !interstitial || RefuseUnderCover("interstitial")) return;
  n->Show(interstitial);
}

void AdmobAds::loadRewardVideo() {
  eng::AdNetwork* n = network();
  if (!n) return;
  n->LoadRewardedVideo(ChildDirectedRequest(), rewarded_Ad_ID);
  // Every load uses the one rewardedAd handle from Awake, so its listener is attached once. The
  // flag is set only past the network check, so a call made with adverts off leaves the attaching
  // to a later one.
  if (videoHandlersAttached_) return;
  videoHandlersAttached_ = true;
  eng::AdListener l;
  l.loaded = [this] { HandleRewardedAdLoaded(); };
  l.closed = [this] { HandleRewardedAdClosed(); };
  l.opening = [this] { HandleRewardedAdOpening(); };
  l.failedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
  l.rewarded = [this](const eng::AdReward& r) { HandleUserEarnedReward(r); };
  l.leavingApplication = [this] { HandleOnRewardAdleavingApp(); };
  n->SetListener(rewardedAd, std::move(l));
}

bool AdmobAds::IsRewardedVideoLoaded() const {
  eng::AdNetwork* n = network();
  return n && n->IsLoaded(rewardedAd);
}

void AdmobAds::ShowBanners(bool shown) {
  bannersWanted_ = shown;
  ApplyBanners();
}

// Covers are counted so that panels can overlap: two open give 2, closing one gives 1 and banners
// stay hidden, closing the other gives 0. Each true needs exactly one matching false.
void AdmobAds::CoverBanners(bool covered) {
  covers_ += covered ? 1 : -1;
  ApplyBanners();
}

void AdmobAds::ApplyBanners() {
  if (eng::AdNetwork* n = network()) n->SetBannersShown(bannersWanted_ && covers_ <= 0);
}

void AdmobAds::showVideoAd() {
  if (IsRewardedVideoLoaded()) {
    if (RefuseUnderCover("video")) return;
    // No null check here, because IsRewardedVideoLoaded returns true only when network() was
    // non-null.
    network()->Show(rewardedAd);
    return;
  }
  eng::LogInfo("Rewarded Video ad not loaded");
}

void AdmobAds::RequestRewardInterAd() {
  // Adverts off, or a load already in flight: no request, so nothing is logged either.
  eng::AdNetwork* n = network();
  if (!n || rewardedInterLoading_) return;
  // Set before the load call: if the callback ran inside that call, setting it afterwards would
  // undo the callback's reset and block every later request.
  rewardedInterLoading_ = true;
  n->LoadRewardedInterstitial(rewarded_Inter_Ad_ID, ChildDirectedRequest(),
                              [this](eng::AdHandle ad, const std::string* error) { adLoadCallback(ad, error); });
  eng::LogInfo("request rewarded inter ad");
}

void AdmobAds::ShowRewardedInterstitialAd() {
  eng::AdNetwork* n = network();
  if (!n || !rewardedInterstitialAd || RefuseUnderCover("rewardedInterstitial")) return;
  n->ShowRewardedInterstitial(rewardedInterstitialAd,
                              [this](const eng::AdReward& r) { userEarnedRewardCallback(r); });
  eng::LogInfo("Show Rewarded int ads");
  RequestRewardInterAd();
}

void AdmobAds::HandleOnAdLoaded() {
  // A success puts the next failure back to the shortest wait.
  retryDelay_ = kFirstRetryDelay;
  eng::LogInfo("Ad Loaded");
}

// Reached from the banner and interstitial listeners; a failed rewarded video is only logged and
// schedules nothing.
void AdmobAds::HandleOnAdFailedToLoad(const std::string& message) {
  eng::LogInfo("couldnt load ad" + message);
  if (instance) instance->ScheduleRetry();
}

// One retry waits at a time, after a pause that doubles with every failure up to a minute.
void AdmobAds::ScheduleRetry() {
  // Failures that arrive while a retry waits neither move it nor lengthen the delay, so two
  // banners and an interstitial failing together count as one step.
  if (retryPending_) return;
  retryPending_ = true;
  retryAt_ = engine().time().unscaledTime() + retryDelay_;
  // Doubled after use, so a first delay d gives waits of d, 2d, 4d and so on up to the cap.
  retryDelay_ = std::min(retryDelay_ * 2, kMaxRetryDelay);
}

void AdmobAds::HandleOnAdOpened() { eng::LogInfo("HandleAdOpened event received"); }

void AdmobAds::HandleOnAdClosed() {
  eng::LogInfo("Ad Closed");
  requestInterstital();
}

void AdmobAds::HandleOnAdLeavingApplication() { eng::LogInfo("HandleAdLeavingApplication event received"); }

void AdmobAds::HandleRewardedAdLoaded() { eng::LogInfo("Video Loaded"); }

void AdmobAds::HandleRewardedAdClosed() { eng::LogInfo("Video Loading failed"); }

void AdmobAds::HandleRewardedAdOpening() {
  eng::LogInfo("Video Loading");
  // Asks for the next video as soon as this one opens.
  loadRewardVideo();
}

void AdmobAds::HandleRewardedAdFailedToLoad(const std::string&) { eng::LogInfo("Video not loaded"); }

void AdmobAds::HandleUserEarnedReward(const eng::AdReward&) {
  engine().settings().SetInt(keys::kCoinsNumberReward, kVideoReward);
}

void AdmobAds::HandleOnRewardAdleavingApp() { eng::LogInfo("when user clicks the video and open a new window"); }

// A null error means success. The loading flag is cleared either way so another request can go
// out, and a failure keeps the handle already held.
void AdmobAds::adLoadCallback(eng::AdHandle ad, const std::string* error) {
  rewardedInterLoading_ = false;
  if (!error) rewardedInterstitialAd = ad;
}

void AdmobAds::userEarnedRewardCallback(const eng::AdReward&) {
  engine().settings().SetInt(keys::kCoinsNumberReward, kRewardedInterstitialReward);
  eng::LogInfo("get coins");
}

ENG_REGISTER_COMPONENT(AdmobAds)

}  // namespace bibo
