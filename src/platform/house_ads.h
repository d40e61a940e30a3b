// SPDX-License-Identifier: MIT
#pragma once
// The house advert network: it serves promotions listed in data/ads.json (the maker's other apps,
// Bibo's own songs and games) and never talks to anything outside the device, keeps no identifier of
// the device or of the child, and serves child-directed, G-rated requests only. Adverts are drawn on a
// canvas above every scene (see HouseAdScreen); events reach listeners through the main-thread queue.
//
// Desktop and headless runs use the same network; they differ in its settings (fill rate, latency and
// failure messages from the configuration, or from --ads) and in who the viewer is: a child pressing
// the close button, or script lines calling Act.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ad_network.h"
#include "engine/engine.h"
#include "platform/house_ad_screen.h"

namespace bibo {

struct HouseAdSettings {
  bool enabled = true;                   ///< false: every load fails, nothing is ever shown
  float fillRate = 1;                    ///< share of loads that fill, 0..1
  float latencySeconds = 0.5f;           ///< from a load to its result, unscaled seconds
  std::string failMessage;               ///< set: every load fails with this message
  std::string noFillMessage = "No fill";
  std::string offMessage = "Adverts are turned off";
  float videoSeconds = 15;               ///< length of a rewarded advert
  std::vector<HouseAd> ads;              ///< the promotions served, in turn
};

/// Reads the fields present in `json` over `settings` ("enabled", "fillRate", "latencySeconds",
/// "failMessage", "noFillMessage", "videoSeconds", "ads"), every one that is right: a wrong value, an
/// unknown field or a wrong promotion is left out, and false returned with *error saying what and how to
/// fix it. "enabled" also takes 0 and 1 and the words on/off, yes/no, true/false.
bool ReadHouseAdSettings(const nlohmann::json& json, HouseAdSettings* settings, std::string* error);
/// The same from the text of a file; a file that is not valid JSON (a trailing comma, a missing brace)
/// still gives what can be read of it, with false and *error saying what is wrong.
bool ReadHouseAdSettingsText(std::string_view text, HouseAdSettings* settings, std::string* error);

using eng::AdHandle;
using eng::AdKind;
using eng::AdListener;
using eng::AdPosition;
using eng::AdRequest;
using eng::AdSize;

enum class AdViewerAction { Complete, Close, Click };

class HouseAdNetwork : public eng::AdNetwork, private eng::FrameTicker {
 public:
  /// Hand it to the engine in PlatformServices::ads; it works once the engine has attached it.
  HouseAdNetwork(HouseAdSettings settings, uint32_t seed);
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  void Attach(eng::Engine& engine) override;
  void Initialize(const std::string& applicationId) override;
  AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  AdHandle CreateInterstitial(const std::string& unitId) override;
  AdHandle RewardedVideo() override;
  void SetListener(AdHandle ad, AdListener listener) override;
  void Load(AdHandle ad, const AdRequest& request) override;
  void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) override;
  bool IsLoaded(AdHandle ad) const override;
  void Show(AdHandle ad) override;
  void Destroy(AdHandle ad) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                RewardedInterstitialLoaded done) override;
  void ShowRewardedInterstitial(AdHandle ad, RewardEarned earned) override;
  void SetOutboundLink(OutboundLink open) override { outbound_ = std::move(open); }
  void SetBannersShown(bool shown) override;
  bool FullScreenShown() const override { return onScreen_.has_value(); }

  /// What the viewer does: watch the full-screen advert of `kind` to its end, close it, or click it;
  /// for banners, click the top one (else the bottom one). False when no such advert is on screen.
  bool Act(AdKind kind, AdViewerAction action);

 private:
  enum class State { Idle, Loading, Loaded, Used };
  struct Ad {
    uint32_t generation = 1;
    bool alive = false;
    int serial = 0;  // traced as "id": one number per advert object for the whole run
    AdKind kind = AdKind::Banner;
    std::string unit;
    AdPosition position = AdPosition::Top;
    State state = State::Idle;
    double due = 0;  // when a load gives its result
    int promo = -1;  // index into the settings' ads once filled
    AdListener listener;
    RewardedInterstitialLoaded done;
  };
  struct OnScreen {
    AdHandle ad;
    AdKind kind = AdKind::Interstitial;
    int promo = -1;
    double remaining = 0;  // rewarded adverts: seconds left to watch
    RewardEarned earned;
  };

  void Tick(float deltaTime) override;
  AdHandle NewAd(AdKind kind, const std::string& unit);
  Ad* Get(AdHandle h);
  const Ad* Get(AdHandle h) const;
  void StartLoad(AdHandle h, const AdRequest& request);
  void FinishLoad(AdHandle h);
  void ShowFullScreen(AdHandle h, RewardEarned earned);
  void EndFullScreen(bool watched);
  void ClickPromo(AdHandle h, int promo, bool fullScreen);
  /// Clicks the loaded banner at `p`; false when there is none.
  bool ClickBanner(AdPosition p);
  /// Runs `deliver` on the advert's listener at the next queue drain, if the advert is still alive.
  using Fields = std::vector<eng::TraceField>;
  void Post(AdHandle h, const char* action, Fields extra,
            std::function<void(const AdListener&)> deliver);
  void Trace(AdHandle h, const char* action, Fields extra = {});
  /// The trace fields of an event of the advert: action, kind, slot (banners), unit, id and `extra`.
  Fields Describe(AdHandle h, const char* action, Fields extra = {}) const;
  double Now() const;

  eng::Engine* engine_ = nullptr;
  HouseAdSettings settings_;
  std::mt19937 random_;
  std::optional<HouseAdScreen> screen_;
  std::vector<Ad> ads_;
  std::vector<uint32_t> free_;
  AdHandle video_;
  std::optional<OnScreen> onScreen_;
  int nextPromo_ = 0;
  int serials_ = 0;
  OutboundLink outbound_;
  bool bannersShown_ = true;
  bool initialized_ = false;
};

}  // namespace bibo
