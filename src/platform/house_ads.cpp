// SPDX-License-Identifier: MIT
#include "platform/house_ads.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/float_text.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "shell/store_links.h"

namespace bibo {

namespace {

// "enabled" as a parent may write it: true/false, 1/0, or a word for on or off in any case.
std::optional<bool> ReadSwitch(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  // Other integers, such as 2, are not strings either and end as nullopt on the next line.
  if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)) return v.get<int64_t>() == 1;
  if (!v.is_string()) return std::nullopt;
  std::string word = v.get<std::string>();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII text.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* off : {"false", "off", "no", "0", "disabled"})
    if (word == off) return false;
  for (const char* on : {"true", "on", "yes", "1", "enabled"})
    if (word == on) return true;
  return std::nullopt;
}

// The text without the commas that stand just before a closing bracket or brace (outside strings): the
// mistake a hand-edited file makes most.
std::string WithoutTrailingCommas(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      escaped = !escaped && c == '\\';
      if (c == '"' && !escaped) inString = false;
      if (c != '\\') escaped = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ',') {
      size_t next = text.find_first_not_of(" \t\r\n", i + 1);
      // Looks past blanks to the next character and drops the comma if that one closes a list or
      // object: "[1, 2, ]" becomes "[1, 2 ]". A comma at the very end of the text is kept.
      if (next != std::string_view::npos && (text[next] == '}' || text[next] == ']')) continue;
    }
    out += c;
  }
  return out;
}

// The fields that hold one plain value, found one by one in a text that is no JSON at all.
nlohmann::json PlainFields(std::string_view text) {
  nlohmann::json found = nlohmann::json::object();
  for (const char* key : {"enabled", "fillRate", "latencySeconds", "videoSeconds", "failMessage", "noFillMessage"}) {
    // Takes the first place where the quoted name stands, at whatever depth. If no colon follows
    // it there, the field is skipped and later places are not tried.
    size_t at = text.find(std::string("\"") + key + "\"");
    if (at == std::string_view::npos) continue;
    size_t colon = text.find_first_not_of(" \t\r\n", at + std::strlen(key) + 2);
    if (colon == std::string_view::npos || text[colon] != ':') continue;
    size_t start = text.find_first_not_of(" \t\r\n", colon + 1);
    if (start == std::string_view::npos) continue;
    size_t end = start;
    if (text[start] == '"') {
      for (end = start + 1; end < text.size() && text[end] != '"'; ++end)
        if (text[end] == '\\') ++end;
      // Steps past the closing quote so that it belongs to the value. A string that is not closed
      // puts end beyond the text, and the length check below then drops the field.
      ++end;
    } else {
      // A bare value runs to the next comma, closing bracket or blank, or to the end of the text
      // when none follows, so "0.5," yields 0.5.
      end = std::min(text.size(), text.find_first_of(",}] \t\r\n", start));
    }
    nlohmann::json value;
    std::string error;
    if (end <= text.size() && eng::ParseJsonText(text.substr(start, end - start), &value, &error))
      found[key] = value;
  }
  return found;
}

}  // namespace

// Applies the fields one by one to the settings in s and gathers a message for those that are
// wrong. A missing or wrong field keeps the value s came in with, and a wrong one does not hold
// back the others. A false result therefore does not mean that s is unchanged.
bool ReadHouseAdSettings(const nlohmann::json& j, HouseAdSettings* s, std::string* error) {
  if (!j.is_object()) {
    *error = "the advert settings are one JSON object";
    return false;
  }
  std::vector<std::string> problems;
  auto number = [&](const char* key, float* out, float lo, float hi) {
    // The JSON is const here, and its [] needs the key to exist, so this test has to come before
    // any lookup.
    if (!j.contains(key)) return;
    // The range test is written as a negation so that NaN, for which both comparisons are false,
    // is refused as well.
    if (!j[key].is_number() || !(j[key].get<float>() >= lo && j[key].get<float>() <= hi)) {
      problems.push_back(std::string("\"") + key + "\" takes a number from " + eng::ShortestFloatText(lo) + " to " +
                         eng::ShortestFloatText(hi));
      return;
    }
    *out = j[key].get<float>();
  };
  auto text = [&](const char* key, std::string* out) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) {
      problems.push_back(std::string("\"") + key + "\" takes a text");
      return;
    }
    *out = j[key].get<std::string>();
  };
  if (j.contains("enabled")) {
    if (std::optional<bool> on = ReadSwitch(j["enabled"]))
      s->enabled = *on;
    else
      problems.push_back("\"enabled\" takes true or false");
  }
  number("fillRate", &s->fillRate, 0, 1);
  number("latencySeconds", &s->latencySeconds, 0, 60);
  number("videoSeconds", &s->videoSeconds, 1, 60);
  text("failMessage", &s->failMessage);
  text("noFillMessage", &s->noFillMessage);
  if (j.contains("ads") && !j["ads"].is_array()) problems.push_back("\"ads\" takes a list of promotions");
  if (j.contains("ads") && j["ads"].is_array()) {
    std::vector<HouseAd> ads;
    for (auto& a : j["ads"]) {
      HouseAd ad;
      // A missing title or picture reads as null, which is not a string, so the promotion is
      // refused. Comparing the two contains results refuses a promotion with both a url and a
      // scene as well as one with neither. The is_object test must stay first, because value
      // throws on anything else.
      if (!a.is_object() || !a.value("title", nlohmann::json()).is_string() ||
          !a.value("picture", nlohmann::json()).is_string() ||
          a.contains("url") == a.contains("scene") || !a.value("url", nlohmann::json("")).is_string() ||
          !a.value("scene", nlohmann::json("")).is_string()) {
        problems.push_back("each promotion has a \"title\", a \"picture\" and either a \"url\" or a \"scene\"");
        continue;
      }
      ad.title = a["title"];
      ad.picture = a["picture"];
      ad.url = a.value("url", "");
      ad.scene = a.value("scene", "");
      // Only a promotion with an address is checked here. A refused one is left out with a
      // message, and the rest of the list is still read.
      if (std::string why; !ad.url.empty() && !eng::CheckOpenableAddress(ad.url, kOutboundQueryKeys, &why)) {
        problems.push_back("promotion \"" + ad.title + "\": \"url\" must be an https address (" + why + ")");
        continue;
      }
      ads.push_back(std::move(ad));
    }
    // A list whose every promotion is wrong leaves the promotions as they were.
    if (!ads.empty() || j["ads"].empty()) s->ads = std::move(ads);
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!std::set<std::string>{"enabled", "fillRate", "latencySeconds", "videoSeconds", "failMessage", "noFillMessage", "ads"}.count(it.key()))
      problems.push_back("unknown field \"" + it.key() + "\"");
  // Cleared even on success, so an old message in the caller's string does not pass for a new one.
  error->clear();
  for (auto& p : problems) *error += (error->empty() ? "" : "; ") + p;
  return problems.empty();
}

// Reads well-formed JSON directly. Failing that, it tries the text without trailing commas, and
// then picks out the plain fields alone. The result is false whenever the text did not parse as
// written, even if all its fields were then applied, so a caller that wants the rescued values
// must take them from s.
bool ReadHouseAdSettingsText(std::string_view text, HouseAdSettings* s, std::string* error) {
  nlohmann::json j;
  std::string parseError;
  if (eng::ParseJsonText(text, &j, &parseError)) return ReadHouseAdSettings(j, s, error);
  std::string fields;
  // A trailing comma: everything else is read as written.
  if (!eng::ParseJsonText(WithoutTrailingCommas(text), &j, &fields) || !j.is_object()) j = PlainFields(text);
  // The result is not needed, as the answer is false in any case. The call also replaces whatever
  // the second parse left in fields, so only problems with the fields themselves join the message.
  ReadHouseAdSettings(j, s, &fields);
  *error = parseError + (j.empty() ? "; nothing in it could be read" : "; what could be read of it is used") +
           (fields.empty() ? "" : "; " + fields);
  return false;
}

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, uint32_t seed)
    : settings_(std::move(settings)), random_(seed) {}

// The engine owns the network and outlives every use of it; its tickers go before it does.
void HouseAdNetwork::Attach(eng::Engine& engine) {
  // Loading, showing, tracing and the clock all go through engine_ or screen_, so Attach has to
  // run before any advert is created.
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

// The unscaled clock times the loads, and Tick counts the video down by the unscaled frame time,
// so neither follows a change in the speed of game time.
double HouseAdNetwork::Now() const { return engine_->time().unscaledTime(); }

HouseAdNetwork::Ad* HouseAdNetwork::Get(AdHandle h) {
  if (!h || h.index >= ads_.size()) return nullptr;
  Ad& a = ads_[h.index];
  // Destroy raises the slot's generation, say from 1 to 2, so a handle that still carries 1 gives
  // nullptr even after the slot has gone to a new advert.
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
  // The reset below would wipe the generation that Destroy raised. Without saving it and putting
  // it back, an old handle could match the new advert in a reused slot.
  uint32_t generation = a.generation;
  a = Ad{};
  a.generation = generation;
  a.alive = true;
  // Slots are reused but serials are not, so the id in the trace tells apart two adverts that had
  // the same slot.
  a.serial = ++serials_;
  a.kind = kind;
  a.unit = unit;
  return {index, generation};
}

void HouseAdNetwork::Trace(AdHandle h, const char* action, Fields extra) {
  engine_->TraceEvent("ad", Describe(h, action, std::move(extra)));
}

// Builds the trace fields from the advert's slot. For a handle whose advert is gone only the
// action and the extra fields remain, so a caller that needs the kind, unit and id must ask before
// the advert is destroyed.
HouseAdNetwork::Fields HouseAdNetwork::Describe(AdHandle h, const char* action, Fields extra) const {
  const Ad* a = Get(h);
  Fields fields = {{"action", action}};
  if (a) {
    fields.push_back({"kind", eng::AdKindName(a->kind)});
    if (a->kind == AdKind::Banner) fields.push_back({"slot", a->position == AdPosition::Top ? "top" : "bottom"});
    fields.push_back({"unit", a->unit});
    fields.push_back({"id", a->serial});
  }
  fields.insert(fields.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
  return fields;
}

// Queues an event for the advert's listener and traces it at delivery. The advert is looked up
// again when the task runs. action is held as a bare pointer until then, so it must be a string
// literal or live as long.
void HouseAdNetwork::Post(AdHandle h, const char* action, Fields extra,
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
  // NewAd has just made this advert, so Get cannot return nullptr here.
  Get(h)->position = position;
  Trace(h, "create");
  return h;
}

AdHandle HouseAdNetwork::CreateInterstitial(const std::string& unitId) {
  AdHandle h = NewAd(AdKind::Interstitial, unitId);
  Trace(h, "create");
  return h;
}

AdHandle HouseAdNetwork::RewardedVideo() {
  // All callers share one video advert, made on first need and again if it was destroyed. Its unit
  // stays empty until LoadRewardedVideo names one.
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
  // Tick finishes the load once the clock gets here: a request at 10.0 with a latency of 1.5 is
  // due at 11.5.
  a->due = Now() + settings_.latencySeconds;
  Trace(h, "request", {{"childDirected", request.childDirected}, {"maxAdContentRating", request.maxAdContentRating}});
}

void HouseAdNetwork::Load(AdHandle ad, const AdRequest& request) {
  Ad* a = Get(ad);
  // A request during a running load is dropped, so repeated calls do not push the due time back.
  if (!a || a->state == State::Loading) return;
  // The banner leaves the Loaded state with this request, so its strip is taken down until
  // FinishLoad has a promotion for it again.
  if (a->kind == AdKind::Banner) screen_->HideBanner(a->position);
  StartLoad(ad, request);
}

void HouseAdNetwork::LoadRewardedVideo(const AdRequest& request, const std::string& unitId) {
  Ad* a = Get(RewardedVideo());
  // A video that is already loaded is kept as it is, together with its unit, until it has been
  // shown.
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
  // The switch is tested first, then a message that forces failure, and only then the draw, so the
  // random sequence does not advance in the first two cases. A draw below fillRate fills the
  // request: at 0.5 a draw of 0.3 fills and 0.7 does not.
  if (!settings_.enabled) failure = settings_.offMessage;
  else if (!settings_.failMessage.empty()) failure = settings_.failMessage;
  else if (settings_.ads.empty() || !(std::uniform_real_distribution<float>(0, 1)(random_) < settings_.fillRate))
    failure = settings_.noFillMessage;
  if (!failure.empty()) {
    a.state = State::Idle;
    if (a.kind == AdKind::RewardedInterstitial) {
      Trace(h, "failed", {{"message", failure}});
      // Taken out before Destroy, which clears done. The advert is already gone when the caller
      // hears of the failure, so it gets an empty handle.
      auto done = std::move(a.done);
      Destroy(h);
      // The message pointer leads to the copy inside this task, so the callback must copy the text
      // if it wants to keep it.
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
  // With three promotions the turn goes 0, 1, 2, 0, shared by adverts of every kind.
  nextPromo_ = (nextPromo_ + 1) % static_cast<int>(settings_.ads.size());
  if (a.kind == AdKind::RewardedInterstitial) {
    Trace(h, "loaded", {{"promo", settings_.ads[a.promo].title}});
    engine_->mainThread().Post([this, h] {
      Ad* ad = Get(h);
      if (ad && ad->done) ad->done(h, nullptr);
    });
    return;
  }
  // A banner that loads while banners are switched off is not drawn here; SetBannersShown draws it
  // when they come back.
  if (a.kind == AdKind::Banner && bannersShown_) screen_->ShowBanner(a.position, settings_.ads[a.promo]);
  Post(h, "loaded", {{"promo", settings_.ads[a.promo].title}}, [](const AdListener& l) {
    if (l.loaded) l.loaded();
  });
}

void HouseAdNetwork::Show(AdHandle ad) {
  Ad* a = Get(ad);
  // Banners appear by themselves once loaded, and a rewarded interstitial has its own show method,
  // which carries the reward callback.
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
  // The first reason that holds is the one traced. A video returns to Idle when shown, so showing
  // it again without a load is refused as "not loaded", while other kinds say "already shown".
  const char* refusal = a.state != State::Loaded        ? (a.state == State::Used ? "already shown" : "not loaded")
                        : onScreen_                     ? "another advert is on screen"
                        : engine_->activeSceneBuildIndex() == 0 ? "first screen"
                                                               : nullptr;
  if (refusal) {
    Trace(h, "show", {{"result", "refused"}, {"reason", refusal}});
    return;
  }
  bool rewarded = a.kind != AdKind::Interstitial;
  // A plain interstitial gets a countdown of 0, which the screen takes as a picture card without
  // video or clock.
  onScreen_ = OnScreen{h, a.kind, a.promo, rewarded ? settings_.videoSeconds : 0.0, std::move(earned)};
  a.state = a.kind == AdKind::Video ? State::Idle : State::Used;
  Trace(h, "show", {{"result", "shown"}, {"promo", settings_.ads[a.promo].title}});
  screen_->ShowFullScreen(settings_.ads[a.promo], onScreen_->remaining);
  Post(h, "opening", {}, [](const AdListener& l) {
    if (l.opening) l.opening();
  });
  if (rewarded)
    Post(h, "started", {}, [](const AdListener& l) {
      if (l.started) l.started();
    });
}

// The advert leaves the screen: watched to its end (a rewarded one grants its reward first) or closed.
void HouseAdNetwork::EndFullScreen(bool watched) {
  if (!onScreen_) return;
  // The advert is moved out and onScreen_ cleared before anything else happens, so a second ending
  // returns at the check above and the reward is granted once.
  OnScreen shown = std::move(*onScreen_);
  onScreen_.reset();
  screen_->HideFullScreen();
  bool rewarded = shown.kind != AdKind::Interstitial;
  if (watched && rewarded) {
    eng::AdReward reward{"coins", 1};
    Trace(shown.ad, "reward");
    if (shown.kind == AdKind::RewardedInterstitial) {
      // Posted directly and not through Post: the reward belongs to the callback given at the
      // show, so it arrives even if the advert is destroyed in the meantime. The shared video
      // rewards its listener instead, and that event is dropped with the advert.
      engine_->mainThread().Post([earned = shown.earned, reward] {
        if (earned) earned(reward);
      });
    } else {
      Post(shown.ad, "rewarded", {}, [reward](const AdListener& l) {
        if (l.rewarded) l.rewarded(reward);
      });
      Post(shown.ad, "completed", {}, [](const AdListener& l) {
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
    // The advert is closed before the scene changes, and as unwatched, so a click earns no reward.
    if (fullScreen) EndFullScreen(false);
    engine_->LoadScene(ad.scene);
    return;
  }
  // The app is left only once the address is handed on (perhaps after a gate, when this advert may
  // already be gone): the event goes to the listener the advert had when it was clicked.
  const Ad* a = Get(h);
  // An advert that is already gone leaves an empty listener here; the event is then traced and the
  // call skipped.
  auto leaving = [this, listener = a ? a->listener : AdListener{}, fields = Describe(h, "leaving")] {
    engine_->mainThread().Post([this, listener, fields] {
      engine_->TraceEvent("ad", fields);
      if (listener.leavingApplication) listener.leavingApplication();
    });
  };
  // When outbound_ is set it takes over the address and gets leaving to call once the app is
  // really left. Otherwise the page is opened here, and leaving runs only if that succeeded.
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
    // Only a loaded banner has a promotion to draw. One that is still loading is left to
    // FinishLoad, which looks at bannersShown_ itself.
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
    // A banner that is loaded but switched off cannot be clicked, and the caller is told so by
    // false.
    if (bannersShown_ && a.alive && a.kind == AdKind::Banner && a.position == p && a.state == State::Loaded) {
      ClickPromo({i, a.generation}, a.promo, false);
      return true;
    }
  }
  return false;
}

void HouseAdNetwork::Destroy(AdHandle ad) {
  Ad* a = Get(ad);
  // A stale handle ends here, so destroying an advert twice does not put its slot into free_
  // twice.
  if (!a) return;
  if (a->kind == AdKind::Banner) screen_->HideBanner(a->position);
  // Traced while the advert is still alive, because Describe finds its kind, unit and id through
  // Get.
  if (a->kind == AdKind::Banner || a->kind == AdKind::Interstitial) Trace(ad, "destroy");
  a->alive = false;
  a->listener = {};
  a->done = nullptr;
  // If the count wraps round to 0 it moves on to 1, so a destroyed slot is not handed out again
  // with generation 0.
  if (++a->generation == 0) a->generation = 1;
  free_.push_back(ad.index);
}

bool HouseAdNetwork::Act(AdKind kind, AdViewerAction action) {
  // A banner answers to a click alone. The top one is tried first, and the bottom one only when
  // the top has nothing to click.
  if (kind == AdKind::Banner)
    return action == AdViewerAction::Click && (ClickBanner(AdPosition::Top) || ClickBanner(AdPosition::Bottom));
  if (!onScreen_ || onScreen_->kind != kind) return false;
  switch (action) {
    // An interstitial has no video to complete, so it ends as unwatched.
    case AdViewerAction::Complete: EndFullScreen(kind != AdKind::Interstitial); break;
    case AdViewerAction::Close: EndFullScreen(false); break;
    // The handle and the promotion's index are passed by value, so they stay good when ClickPromo
    // ends the advert and clears onScreen_.
    case AdViewerAction::Click: ClickPromo(onScreen_->ad, onScreen_->promo, true); break;
  }
  return true;
}

void HouseAdNetwork::Tick(float) {
  double now = Now();
  // The small margin absorbs rounding in the sum that made due, which could otherwise hold a load
  // back by one more frame.
  for (uint32_t i = 0; i < ads_.size(); ++i)
    if (ads_[i].alive && ads_[i].state == State::Loading && ads_[i].due <= now + 1e-9) FinishLoad({i, ads_[i].generation});
  if (onScreen_ && onScreen_->kind != AdKind::Interstitial) {
    onScreen_->remaining -= engine_->time().unscaledDeltaTime();
    // Repeated subtraction can leave a tiny rest instead of 0. Without the margin, the rounding up
    // in Advance would show 1 for another frame before the reward.
    if (onScreen_->remaining <= 1e-6)
      EndFullScreen(true);
    else
      screen_->Advance(onScreen_->remaining);
  }
}

}  // namespace bibo
