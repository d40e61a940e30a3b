// SPDX-License-Identifier: MIT
#include "platform/house_ad_screen.h"

#include <algorithm>
#include <cmath>

#include "core/texts.h"
#include "engine/audio_source.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace bibo {

using namespace eng;

namespace {
// Draws the house adverts on one overlay object made from a template. Overlay makes it on first
// need and wires its buttons to the callbacks in clicks_; the show methods fill in a part of it
// and switch it on, and the hide methods switch that part off. A full-screen advert with a
// countdown also needs Advance called as time passes, which updates the number and fades the song.
constexpr const char* kTemplate = "ad_overlay";
constexpr double kSongFadeSeconds = 0.6;  // the video's song dies away over its last moments

const char* BannerName(AdPosition p) { return p == AdPosition::Top ? "TopBanner" : "BottomBanner"; }

void SetSprite(Engine& engine, Object* o, const std::string& relative) {
  auto* image = o ? o->GetComponent<Image>() : nullptr;
  if (!image) return;
  std::string error;
  // An empty path clears the sprite without a warning; a path that fails to load clears it too,
  // but is logged.
  SpritePtr sprite = relative.empty() ? nullptr : engine.assets().LoadSprite(relative, &error);
  if (!sprite && !relative.empty()) LogWarning("ADS: " + error);
  image->SetSprite(sprite);
}

void SetText(Object* o, const std::string& text) {
  if (auto* t = o ? o->GetComponent<Text>() : nullptr) t->SetText(text);
}

void OnClick(Object* o, std::function<void()> f) {
  if (auto* b = o ? o->GetComponent<Button>() : nullptr) b->AddListener(*b, std::move(f));  // goes with the overlay
}
}  // namespace

Object* HouseAdScreen::Overlay() {
  // The handle is resolved at each use, so an overlay that no longer exists is made and wired
  // afresh.
  if (Object* o = engine_.Resolve(overlay_)) return o;
  std::string error;
  TemplatePtr tmpl = engine_.assets().LoadTemplate(kTemplate, &error);
  Object* o = tmpl ? engine_.Instantiate(*tmpl, Vec3{}) : nullptr;
  if (!o) {
    LogWarning("ADS: adverts cannot be drawn: " + (tmpl ? "the template '" + std::string(kTemplate) + "' is bad"
                                                        : error));
    return nullptr;
  }
  engine_.KeepAcrossLoads(o);
  overlay_ = o->handle();
  // The listeners read clicks_ when pressed, so SetClicks may come before or after the overlay is
  // made. They hold this, so the screen object must stay where it is while the overlay lives.
  for (AdPosition p : {AdPosition::Top, AdPosition::Bottom})
    OnClick(o->Find(BannerName(p)), [this, p] {
      if (clicks_.banner) clicks_.banner(p);
    });
  OnClick(o->Find("FullScreen/Close"), [this] {
    if (clicks_.close) clicks_.close();
  });
  for (const char* part : {"FullScreen/Picture", "FullScreen/Clip"})
    OnClick(o->Find(part), [this] {
      if (clicks_.promo) clicks_.promo();
    });
  return o;
}

void HouseAdScreen::Fill(Object* panel, const HouseAd& ad) {
  SetSprite(engine_, panel->Find("Picture"), ad.picture);
  SetText(panel->Find("Title"), Tr(ad.title));
}

void HouseAdScreen::ShowBanner(AdPosition position, const HouseAd& ad) {
  Object* overlay = Overlay();
  Object* banner = overlay ? overlay->Find(BannerName(position)) : nullptr;
  if (!banner) return;
  Fill(banner, ad);
  // A strip along the top or bottom edge, whichever way the screen is turned.
  float edge = DesignSize(engine_.orientation()).y / 2 - AdSize{}.height * kAdUnitPx / 2;
  // Half the screen height less half the strip, measured from the centre: with a height of 1000
  // and a strip of 100 the strip sits at 450 or -450, flush with the edge.
  banner->SetLocalPosition({0, position == AdPosition::Top ? edge : -edge, 0});
  banner->SetActive(true);
}

void HouseAdScreen::HideBanner(AdPosition position) {
  Object* overlay = engine_.Resolve(overlay_);
  if (Object* banner = overlay ? overlay->Find(BannerName(position)) : nullptr) banner->SetActive(false);
}

void HouseAdScreen::ShowFullScreen(const HouseAd& ad, double countdown) {
  Object* overlay = Overlay();
  Object* panel = overlay ? overlay->Find("FullScreen") : nullptr;
  if (!panel) return;
  Fill(panel, ad);
  bool rewarded = countdown > 0;
  if (Object* picture = panel->Find("Picture")) picture->SetActive(!rewarded);
  // The video: Bibo dances on the stage (the clip's animator starts its bar as it is shown) to its song.
  for (const char* part : {"Stage", "Clip", "CountdownBadge", "Countdown"})
    if (Object* o = panel->Find(part)) o->SetActive(rewarded);
  panel->SetActive(true);
  if (!rewarded) return;
  if (AudioSource* song = VideoSong(panel)) {
    // The last moments of an earlier video may have left the volume faded.
    song->SetVolume(1);
    song->Play();
  }
  // Comes after SetActive, since Advance does nothing while the panel is inactive.
  Advance(countdown);
}

AudioSource* HouseAdScreen::VideoSong(Object* panel) {
  Object* clip = panel ? panel->Find("Clip") : nullptr;
  return clip ? clip->GetComponent<AudioSource>() : nullptr;
}

void HouseAdScreen::Advance(double secondsLeft) {
  Object* overlay = engine_.Resolve(overlay_);
  Object* panel = overlay ? overlay->Find("FullScreen") : nullptr;
  if (!panel || !panel->activeSelf()) return;
  // Rounded up, so 4.2 seconds left reads 5 and the number stays at 1 until the time is up.
  SetText(panel->Find("Countdown"), std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  // With 0.3 s left the volume is 0.3 / 0.6 = 0.5.
  if (AudioSource* song = VideoSong(panel); song && secondsLeft < kSongFadeSeconds)
    song->SetVolume(static_cast<float>(std::max(0.0, secondsLeft / kSongFadeSeconds)));
}

void HouseAdScreen::HideFullScreen() {
  Object* overlay = engine_.Resolve(overlay_);
  Object* panel = overlay ? overlay->Find("FullScreen") : nullptr;
  if (!panel) return;
  if (AudioSource* song = VideoSong(panel); song && song->isPlaying()) song->Stop();
  panel->SetActive(false);
}

}  // namespace bibo
