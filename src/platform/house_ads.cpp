// SPDX-License-Identifier: MIT
#include "platform/house_ads.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "shell/store_links.h"

namespace bibo {

bool ReadHouseAdSettings(const nlohmann::json& j, HouseAdSettings* s, std::string* error) {
  if (!j.is_object()) {
    *error = "the advert settings are one JSON object";
    return false;
  }
  auto number = [&](const char* key, float* out, float lo, float hi) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !(j[key].get<float>() >= lo && j[key].get<float>() <= hi)) {
      *error = std::string("\"") + key + "\" takes a number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return false;
    }
    *out = j[key].get<float>();
    return true;
  };
  auto text = [&](const char* key, std::string* out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
      *error = std::string("\"") + key + "\" takes a text";
      return false;
    }
    *out = j[key].get<std::string>();
    return true;
  };
  if (j.contains("enabled")) {
    if (!j["enabled"].is_boolean()) {
      *error = "\"enabled\" takes true or false";
      return false;
    }
    s->enabled = j["enabled"].get<bool>();
  }
  if (!number("fillRate", &s->fillRate, 0, 1) || !number("latencySeconds", &s->latencySeconds, 0, 60) ||
      !number("videoSeconds", &s->videoSeconds, 1, 60) || !text("failMessage", &s->failMessage) ||
      !text("noFillMessage", &s->noFillMessage))
    return false;
  if (j.contains("ads")) {
    if (!j["ads"].is_array()) {
      *error = "\"ads\" takes a list of promotions";
      return false;
    }
    s->ads.clear();
    for (auto& a : j["ads"]) {
      HouseAd ad;
      if (!a.is_object() || !a.value("title", nlohmann::json()).is_string() ||
          !a.value("picture", nlohmann::json()).is_string() ||
          a.contains("url") == a.contains("scene")) {
        *error = "each promotion has a \"title\", a \"picture\" and either a \"url\" or a \"scene\"";
        return false;
      }
      ad.title = a["title"];
      ad.picture = a["picture"];
      ad.url = a.value("url", "");
      ad.scene = a.value("scene", "");
      if (!ad.url.empty() && !eng::IsOpenableAddress(ad.url, kOutboundQueryKeys)) {
        *error = "promotion \"" + ad.title + "\": \"url\" must be an https address";
        return false;
      }
      s->ads.push_back(std::move(ad));
    }
  }
  return true;
}

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, uint32_t seed)
    : settings_(std::move(settings)), random_(seed) {}

// The engine owns the network and outlives every use of it; its tickers go before it does.
void HouseAdNetwork::Attach(eng::Engine& engine) {
  engine_ = &engine;
  screen_.emplace(engine);
  screen_->SetClicks({.banner = [this](AdPosition p) { ClickBanner(p); },
                      .close = [this] { EndFullScreen(false); },
                      .promo =
                          [this] {
                            if (onScreen_) ClickPromo(onScreen_->ad, onScreen_->promo, true);
                          }});
  engine.AddTicker(this);
}

double HouseAdNetwork::Now() const { return engine_->time().unscaledTime(); }

HouseAdNetwork::Ad* HouseAdNetwork::Get(AdHandle h) {
  if (!h || h.index >= ads_.size()) return nullptr;
  Ad& a = ads_[h.index];
  return a.alive && a.generation == h.generation ? &a : nullptr;
}

const HouseAdNetwork::Ad* HouseAdNetwork::Get(AdHandle h) const {
  return const_cast<HouseAdNetwork*>(this)->Get(h);
}

AdHandle HouseAdNetwork::NewAd(AdKind kind, const std::string& unit) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(ads_.size());
    ads_.emplace_back();
  }
  Ad& a = ads_[index];
  uint32_t generation = a.generation;
  a = Ad{};
  a.generation = generation;
  a.alive = true;
  a.serial = ++serials_;
  a.kind = kind;
  a.unit = unit;
  return {index, generation};
}

void HouseAdNetwork::Trace(AdHandle h, const char* action, nlohmann::ordered_json extra) {
  engine_->TraceEvent("ad", Describe(h, action, std::move(extra)));
}

nlohmann::ordered_json HouseAdNetwork::Describe(AdHandle h, const char* action, nlohmann::ordered_json extra) const {
  const Ad* a = Get(h);
  nlohmann::ordered_json j = {{"action", action}};
  if (a) {
    j["kind"] = eng::AdKindName(a->kind);
    if (a->kind == AdKind::Banner) j["slot"] = a->position == AdPosition::Top ? "top" : "bottom";
    j["unit"] = a->unit;
    j["id"] = a->serial;
  }
  for (auto& [k, v] : extra.items()) j[k] = v;
  return j;
}

void HouseAdNetwork::Post(AdHandle h, const char* action, nlohmann::ordered_json extra,
                          std::function<void(const AdListener&)> deliver) {
  engine_->mainThread().Post([this, h, action, extra = std::move(extra), deliver = std::move(deliver)] {
    Ad* a = Get(h);
    if (!a) return;  // destroyed meanwhile: its events go with it
    Trace(h, action, extra);
    AdListener listener = a->listener;  // the handler may replace or destroy the advert
    deliver(listener);
  });
}

void HouseAdNetwork::Initialize(const std::string& applicationId) {
  initialized_ = true;
  engine_->TraceEvent("ad", {{"action", "initialize"}, {"application", applicationId}});
}

AdHandle HouseAdNetwork::CreateBanner(const std::string& unitId, AdSize, AdPosition position) {
  AdHandle h = NewAd(AdKind::Banner, unitId);
  Get(h)->position = position;
  Trace(h, "create", nullptr);
  return h;
}

AdHandle HouseAdNetwork::CreateInterstitial(const std::string& unitId) {
  AdHandle h = NewAd(AdKind::Interstitial, unitId);
  Trace(h, "create", nullptr);
  return h;
}

AdHandle HouseAdNetwork::RewardedVideo() {
  if (!Get(video_)) video_ = NewAd(AdKind::Video, "");
  return video_;
}

void HouseAdNetwork::SetListener(AdHandle ad, AdListener listener) {
  if (Ad* a = Get(ad)) a->listener = std::move(listener);
}

void HouseAdNetwork::StartLoad(AdHandle h, const AdRequest& request) {
  Ad* a = Get(h);
  if (!a) return;
  a->state = State::Loading;
  a->due = Now() + settings_.latencySeconds;
  Trace(h, "request", {{"childDirected", request.childDirected}, {"maxAdContentRating", request.maxAdContentRating}});
}

void HouseAdNetwork::Load(AdHandle ad, const AdRequest& request) {
  Ad* a = Get(ad);
  if (!a || a->state == State::Loading) return;
  if (a->kind == AdKind::Banner) screen_->HideBanner(a->position);
  StartLoad(ad, request);
}

void HouseAdNetwork::LoadRewardedVideo(const AdRequest& request, const std::string& unitId) {
  Ad* a = Get(RewardedVideo());
  if (a->state == State::Loading || a->state == State::Loaded) return;
  a->unit = unitId;
  StartLoad(video_, request);
}

bool HouseAdNetwork::IsLoaded(AdHandle ad) const {
  const Ad* a = Get(ad);
  return a && a->state == State::Loaded;
}

void HouseAdNetwork::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                              RewardedInterstitialLoaded done) {
  AdHandle h = NewAd(AdKind::RewardedInterstitial, unitId);
  Get(h)->done = std::move(done);
  StartLoad(h, request);
}

// The result of a load: filled with the next promotion in turn, or failed with a message.
void HouseAdNetwork::FinishLoad(AdHandle h) {
  Ad& a = *Get(h);
  std::string failure;
  if (!settings_.enabled) failure = settings_.offMessage;
  else if (!settings_.failMessage.empty()) failure = settings_.failMessage;
  else if (settings_.ads.empty() || !(std::uniform_real_distribution<float>(0, 1)(random_) < settings_.fillRate))
    failure = settings_.noFillMessage;
  if (!failure.empty()) {
    a.state = State::Idle;
    if (a.kind == AdKind::RewardedInterstitial) {
      Trace(h, "failed", {{"message", failure}});
      auto done = std::move(a.done);
      Destroy(h);
      engine_->mainThread().Post([done, failure] {
        if (done) done({}, &failure);
      });
      return;
    }
    Post(h, "failed", {{"message", failure}}, [failure](const AdListener& l) {
      if (l.failedToLoad) l.failedToLoad(failure);
    });
    return;
  }
  a.state = State::Loaded;
  a.promo = nextPromo_;
  nextPromo_ = (nextPromo_ + 1) % static_cast<int>(settings_.ads.size());
  if (a.kind == AdKind::RewardedInterstitial) {
    Trace(h, "loaded", {{"promo", settings_.ads[a.promo].title}});
    engine_->mainThread().Post([this, h] {
      Ad* ad = Get(h);
      if (ad && ad->done) ad->done(h, nullptr);
    });
    return;
  }
  if (a.kind == AdKind::Banner && bannersShown_) screen_->ShowBanner(a.position, settings_.ads[a.promo]);
  Post(h, "loaded", {{"promo", settings_.ads[a.promo].title}}, [](const AdListener& l) {
    if (l.loaded) l.loaded();
  });
}

void HouseAdNetwork::Show(AdHandle ad) {
  Ad* a = Get(ad);
  if (!a || (a->kind != AdKind::Interstitial && a->kind != AdKind::Video)) return;
  ShowFullScreen(ad, nullptr);
}

void HouseAdNetwork::ShowRewardedInterstitial(AdHandle ad, RewardEarned earned) {
  Ad* a = Get(ad);
  if (!a || a->kind != AdKind::RewardedInterstitial) return;
  ShowFullScreen(ad, std::move(earned));
}

// One full-screen advert at a time, never on the app's first screen (where a child has just arrived),
// and only once per loaded advert; the shared video is ready to load again as soon as it shows.
void HouseAdNetwork::ShowFullScreen(AdHandle h, RewardEarned earned) {
  Ad& a = *Get(h);
  const char* refusal = a.state != State::Loaded        ? (a.state == State::Used ? "already shown" : "not loaded")
                        : onScreen_                     ? "another advert is on screen"
                        : engine_->activeSceneBuildIndex() == 0 ? "first screen"
                                                               : nullptr;
  if (refusal) {
    Trace(h, "show", {{"result", "refused"}, {"reason", refusal}});
    return;
  }
  bool rewarded = a.kind != AdKind::Interstitial;
  onScreen_ = OnScreen{h, a.kind, a.promo, rewarded ? settings_.videoSeconds : 0.0, std::move(earned)};
  a.state = a.kind == AdKind::Video ? State::Idle : State::Used;
  Trace(h, "show", {{"result", "shown"}, {"promo", settings_.ads[a.promo].title}});
  screen_->ShowFullScreen(settings_.ads[a.promo], onScreen_->remaining);
  Post(h, "opening", nullptr, [](const AdListener& l) {
    if (l.opening) l.opening();
  });
  if (rewarded)
    Post(h, "started", nullptr, [](const AdListener& l) {
      if (l.started) l.started();
    });
}

// The advert leaves the screen: watched to its end (a rewarded one grants its reward first) or closed.
void HouseAdNetwork::EndFullScreen(bool watched) {
  if (!onScreen_) return;
  OnScreen shown = std::move(*onScreen_);
  onScreen_.reset();
  screen_->HideFullScreen();
  bool rewarded = shown.kind != AdKind::Interstitial;
  if (watched && rewarded) {
    eng::AdReward reward{"coins", 1};
    Trace(shown.ad, "reward", nullptr);
    if (shown.kind == AdKind::RewardedInterstitial) {
      engine_->mainThread().Post([earned = shown.earned, reward] {
        if (earned) earned(reward);
      });
    } else {
      Post(shown.ad, "rewarded", nullptr, [reward](const AdListener& l) {
        if (l.rewarded) l.rewarded(reward);
      });
      Post(shown.ad, "completed", nullptr, [](const AdListener& l) {
        if (l.completed) l.completed();
      });
    }
  }
  Post(shown.ad, "closed", {{"watched", watched}}, [](const AdListener& l) {
    if (l.closed) l.closed();
  });
}

// Another app's promotion leaves the app for its store page; Bibo's own content closes the advert
// and opens the scene.
void HouseAdNetwork::ClickPromo(AdHandle h, int promo, bool fullScreen) {
  if (promo < 0 || promo >= static_cast<int>(settings_.ads.size())) return;
  const HouseAd& ad = settings_.ads[promo];
  Trace(h, "click", {{"promo", ad.title}});
  if (ad.url.empty()) {
    if (fullScreen) EndFullScreen(false);
    engine_->LoadScene(ad.scene);
    return;
  }
  // The app is left only once the address is handed on (perhaps after a gate, when this advert may
  // already be gone): the event goes to the listener the advert had when it was clicked.
  const Ad* a = Get(h);
  auto leaving = [this, listener = a ? a->listener : AdListener{}, fields = Describe(h, "leaving", nullptr)] {
    engine_->mainThread().Post([this, listener, fields] {
      engine_->TraceEvent("ad", fields);
      if (listener.leavingApplication) listener.leavingApplication();
    });
  };
  if (outbound_)
    outbound_(ad.url, leaving);
  else if (engine_->OpenURL(ad.url))
    leaving();
  if (fullScreen) EndFullScreen(false);
}

void HouseAdNetwork::SetBannersShown(bool shown) {
  if (shown == bannersShown_) return;
  bannersShown_ = shown;
  engine_->TraceEvent("ad", {{"action", "banners"}, {"shown", shown}});
  for (Ad& a : ads_) {
    if (!a.alive || a.kind != AdKind::Banner || a.state != State::Loaded) continue;
    if (shown)
      screen_->ShowBanner(a.position, settings_.ads[a.promo]);
    else
      screen_->HideBanner(a.position);
  }
}

bool HouseAdNetwork::ClickBanner(AdPosition p) {
  for (uint32_t i = 0; i < ads_.size(); ++i) {
    Ad& a = ads_[i];
    if (bannersShown_ && a.alive && a.kind == AdKind::Banner && a.position == p && a.state == State::Loaded) {
      ClickPromo({i, a.generation}, a.promo, false);
      return true;
    }
  }
  return false;
}

void HouseAdNetwork::Destroy(AdHandle ad) {
  Ad* a = Get(ad);
  if (!a) return;
  if (a->kind == AdKind::Banner) screen_->HideBanner(a->position);
  if (a->kind == AdKind::Banner || a->kind == AdKind::Interstitial) Trace(ad, "destroy", nullptr);
  a->alive = false;
  a->listener = {};
  a->done = nullptr;
  if (++a->generation == 0) a->generation = 1;
  free_.push_back(ad.index);
}

bool HouseAdNetwork::Act(AdKind kind, AdViewerAction action) {
  if (kind == AdKind::Banner)
    return action == AdViewerAction::Click && (ClickBanner(AdPosition::Top) || ClickBanner(AdPosition::Bottom));
  if (!onScreen_ || onScreen_->kind != kind) return false;
  switch (action) {
    case AdViewerAction::Complete: EndFullScreen(kind != AdKind::Interstitial); break;
    case AdViewerAction::Close: EndFullScreen(false); break;
    case AdViewerAction::Click: ClickPromo(onScreen_->ad, onScreen_->promo, true); break;
  }
  return true;
}

void HouseAdNetwork::Tick(float) {
  double now = Now();
  for (uint32_t i = 0; i < ads_.size(); ++i)
    if (ads_[i].alive && ads_[i].state == State::Loading && ads_[i].due <= now + 1e-9) FinishLoad({i, ads_[i].generation});
  if (onScreen_ && onScreen_->kind != AdKind::Interstitial) {
    onScreen_->remaining -= engine_->time().unscaledDeltaTime();
    if (onScreen_->remaining <= 1e-6)
      EndFullScreen(true);
    else
      screen_->Advance(onScreen_->remaining);
  }
}

}  // namespace bibo
