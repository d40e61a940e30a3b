// SPDX-License-Identifier: MIT
#pragma once
// How the house adverts look: the "ad_overlay" template (a canvas above every scene, kept across
// loads) with a top and a bottom banner strip and a full-screen card whose close button shows from
// its first frame. Rewarded adverts play a video of the character dancing to one of our songs, with a
// countdown.
#include <functional>
#include <string>

#include "engine/ad_network.h"
#include "engine/handle.h"

namespace eng {
class AudioSource;
class Engine;
class Object;
}  // namespace eng

namespace bibo {

using eng::AdPosition;

/// One promotion: another app of the maker (`url`, its store page) or Bibo's own content (`scene`).
struct HouseAd {
  std::string title;
  std::string picture;  ///< sprite below data/assets/
  std::string url;      ///< a click leaves the app for this page
  std::string scene;    ///< a click closes the advert and opens this scene
};

class HouseAdScreen {
 public:
  struct Clicks {
    std::function<void(AdPosition)> banner;
    std::function<void()> close;
    std::function<void()> promo;
  };
  explicit HouseAdScreen(eng::Engine& engine) : engine_(engine) {}
  /// What the viewer's presses call.
  void SetClicks(Clicks clicks) { clicks_ = std::move(clicks); }
  void ShowBanner(AdPosition position, const HouseAd& ad);
  void HideBanner(AdPosition position);
  /// `countdown` > 0: a rewarded advert, the character's clip with that many seconds to watch.
  void ShowFullScreen(const HouseAd& ad, double countdown);
  /// Shows the seconds left of a rewarded advert; its song fades over the last of them.
  void Advance(double secondsLeft);
  void HideFullScreen();

 private:
  /// The overlay, made from its template on first use; nullptr (warned) when the template is missing.
  eng::Object* Overlay();
  void Fill(eng::Object* panel, const HouseAd& ad);
  /// The video's song: the audio source on the card's "Clip".
  static eng::AudioSource* VideoSong(eng::Object* panel);

  eng::Engine& engine_;
  Clicks clicks_;
  eng::ObjectHandle overlay_;
};

}  // namespace bibo
