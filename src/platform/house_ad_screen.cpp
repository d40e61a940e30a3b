// SPDX-License-Identifier: MIT
#include "platform/house_ad_screen.h"

#include <cmath>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace bibo {

using namespace eng;

namespace {
constexpr const char* kTemplate = "ad_overlay";
constexpr int kClipFrames = 4;
constexpr double kClipFrameSeconds = 0.25;

const char* BannerName(AdPosition p) { return p == AdPosition::Top ? "TopBanner" : "BottomBanner"; }

void SetSprite(Engine& engine, Object* o, const std::string& relative) {
  auto* image = o ? o->GetComponent<Image>() : nullptr;
  if (!image) return;
  std::string error;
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
  SetText(panel->Find("Title"), ad.title);
}

void HouseAdScreen::ShowBanner(AdPosition position, const HouseAd& ad) {
  Object* overlay = Overlay();
  Object* banner = overlay ? overlay->Find(BannerName(position)) : nullptr;
  if (!banner) return;
  Fill(banner, ad);
  // A strip along the top or bottom edge, whichever way the screen is turned.
  float edge = DesignSize(engine_.orientation()).y / 2 - AdSize{}.height * kAdUnitPx / 2;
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
  if (Object* clip = panel->Find("Clip")) clip->SetActive(rewarded);
  if (Object* count = panel->Find("Countdown")) count->SetActive(rewarded);
  panel->SetActive(true);
  if (rewarded) Advance(countdown, 0);
}

void HouseAdScreen::Advance(double secondsLeft, double clock) {
  Object* overlay = engine_.Resolve(overlay_);
  Object* panel = overlay ? overlay->Find("FullScreen") : nullptr;
  if (!panel || !panel->activeSelf()) return;
  SetText(panel->Find("Countdown"), std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  if (Object* clip = panel->Find("Clip")) {
    int frame = static_cast<int>(clock / kClipFrameSeconds) % kClipFrames;
    SetSprite(engine_, clip, "sprites/ads/bibo_dance" + std::to_string(frame) + ".svg");
    float hop = static_cast<float>(std::fabs(std::sin(clock * 3.14159265 * 2)) * 40);
    clip->SetLocalPosition({0, 40 + hop, 0});
  }
}

void HouseAdScreen::HideFullScreen() {
  Object* overlay = engine_.Resolve(overlay_);
  if (Object* panel = overlay ? overlay->Find("FullScreen") : nullptr) panel->SetActive(false);
}

}  // namespace bibo
