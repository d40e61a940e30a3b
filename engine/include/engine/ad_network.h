// SPDX-License-Identifier: MIT
#pragma once
// The advertising network as the app sees it: banner views, interstitials, one shared rewarded video
// and rewarded interstitials, each with load, show and events. No event is raised inside a call: the
// network posts each one to the main-thread queue, and listeners run at step 4 of a later frame.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class Engine;

enum class AdKind { Banner, Interstitial, Video, RewardedInterstitial };
enum class AdPosition { Top, Bottom };
/// "banner", "interstitial", "video", "rewardedInterstitial" (trace and script names).
const char* AdKindName(AdKind kind);

/// A banner's size in the network's size units (1 unit = kAdUnitPx design px).
struct AdSize {
  int width = 320;
  int height = 50;
};
inline constexpr float kAdUnitPx = 2.0f;

/// What a request tells the network. The audience are small children: these are the defaults.
struct AdRequest {
  bool childDirected = true;
  std::string maxAdContentRating = "G";
};

struct AdReward {
  std::string type;
  int amount = 0;
};

/// One advert of the network: a slot index with a generation, so the handle of a destroyed advert is
/// stale and ignored.
struct AdHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0: no advert
  explicit operator bool() const { return generation != 0; }
  bool operator==(const AdHandle&) const = default;
};

/// The events of one advert; unset ones are not called.
struct AdListener {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void()> closed;
  std::function<void(const AdReward&)> rewarded;
  std::function<void()> leavingApplication;
  std::function<void()> completed;
};

class AdNetwork {
 public:
  /// `ad` is the loaded rewarded interstitial, or `error` is set (then `ad` is empty).
  using RewardedInterstitialLoaded = std::function<void(AdHandle ad, const std::string* error)>;
  using RewardEarned = std::function<void(const AdReward&)>;
  /// Opens an advert's outbound address; runs `opened` once the address has really been handed on.
  using OutboundLink = std::function<void(const std::string& url, std::function<void()> opened)>;

  virtual ~AdNetwork() = default;
  /// Called once by the engine that owns the network, when the engine is built.
  virtual void Attach(Engine&) {}
  virtual void Initialize(const std::string& applicationId) = 0;
  /// A banner view; the network shows it as soon as it has loaded, until it is destroyed.
  virtual AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual AdHandle CreateInterstitial(const std::string& unitId) = 0;
  /// The single shared rewarded-video object (the same handle every time).
  virtual AdHandle RewardedVideo() = 0;
  /// Replaces the listeners of an advert.
  virtual void SetListener(AdHandle ad, AdListener listener) = 0;
  /// Loads a banner view or an interstitial.
  virtual void Load(AdHandle ad, const AdRequest& request) = 0;
  /// Loads the shared rewarded video; ignored while it is loading or loaded.
  virtual void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded(AdHandle ad) const = 0;
  /// Shows a loaded interstitial or the rewarded video; anything else is ignored.
  virtual void Show(AdHandle ad) = 0;
  virtual void Destroy(AdHandle ad) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        RewardedInterstitialLoaded done) = 0;
  /// Shows a loaded rewarded interstitial once; `earned` is called when it was watched to the end.
  virtual void ShowRewardedInterstitial(AdHandle ad, RewardEarned earned) = 0;
  /// Keeps every banner view out of sight (false) or shows the loaded ones (true, the start); views
  /// stay alive and loaded either way.
  virtual void SetBannersShown(bool shown) = 0;
  /// An interstitial or a rewarded advert fills the screen now.
  virtual bool FullScreenShown() const { return false; }
  /// How a click on an advert leaves the app (the app puts its parental gate here); unset: the
  /// engine's link opener at once.
  virtual void SetOutboundLink(OutboundLink open) = 0;
};

}  // namespace eng
