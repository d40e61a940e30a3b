// SPDX-License-Identifier: MIT
#include "shell/play_clock.h"

#include <ctime>

#include "core/grown_up_settings.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/ui.h"
#include "shell/scene_names.h"

namespace bibo {

namespace {

// The day's count lives here between scenes and reaches the store every few seconds.
struct Day {
  bool read = false;
  int day = 0;
  double seconds = 0;
  double unsaved = 0;
  std::string before;
  bool atLaunch = false;
  int todayOverride = 0;
} day;

double LimitSeconds() { return GrownUpSettings::Current().Get(Setting::PlayTimeLimit) * 60.0; }

// Reads the store once, and starts a new count when the calendar has moved on.
void Refresh(eng::Engine& engine) {
  const int today = PlayClock::Today();
  if (!day.read) {
    day.read = true;
    eng::Settings& store = engine.settings();
    day.day = store.GetInt(keys::kPlayDay);
    day.seconds = store.GetFloat(keys::kPlaySeconds);
  }
  if (day.day != today) {
    day.day = today;
    day.seconds = 0;
    day.unsaved = 1;  // the new day is written with the next save
  }
}

}  // namespace

int PlayClock::Today() {
  if (day.todayOverride) return day.todayOverride;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void PlayClock::SetToday(int yyyymmdd) { day.todayOverride = yyyymmdd; }

double PlayClock::PlayedToday(eng::Engine& engine) {
  Refresh(engine);
  return day.seconds;
}

void PlayClock::AllowMore(eng::Engine& engine) {
  Refresh(engine);
  day.seconds = 0;
  day.unsaved = 1;
  engine.settings().SetInt(keys::kPlayDay, day.day);
  engine.settings().SetFloat(keys::kPlaySeconds, 0);
  day.unsaved = 0;
  eng::LogInfo("PLAY: a grown-up allows more play today");
}

const std::string& PlayClock::sceneBeforeRest() { return day.before; }
bool PlayClock::restAtLaunch() { return day.atLaunch; }

void PlayClock::Awake() {
  resting_ = engine().activeSceneName() == scenes::kRest;
  if (resting_ || LimitSeconds() <= 0) return;
  Refresh(engine());
  // Later that day the app opens resting: the first scene goes there before anything is played.
  if (day.seconds >= LimitSeconds() && engine().time().frameCount() <= 0) {
    day.atLaunch = true;
    day.before.clear();
    leaving_ = true;
    engine().LoadScene(scenes::kRest);
  }
}

void PlayClock::Update() {
  const double limit = LimitSeconds();
  if (resting_ || leaving_ || limit <= 0) return;
  Refresh(engine());
  const float dt = engine().time().unscaledDeltaTime();
  if (day.seconds < limit) {
    day.seconds += dt;
    day.unsaved += dt;
    if (day.unsaved >= kSaveEvery) Save();
    return;
  }
  // Time is up: at the first quiet moment, so a song, a recording or a drag is not cut off.
  eng::Engine& e = engine();
  bool busy = e.input().touchCount() > 0 || e.input().GetMouseButton(0) || e.microphone().IsRecording("");
  for (eng::Object* o : busy ? std::vector<eng::Object*>{} : e.AllObjects())
    if (auto* button = o->GetComponent<eng::Button>(); button && button->pressed()) busy = true;  // a held button
  quietFor_ = busy ? 0 : quietFor_ + dt;
  waited_ += dt;
  if (quietFor_ < kQuietSeconds && waited_ < kLongestWait) return;
  Save();
  leaving_ = true;
  day.atLaunch = false;
  day.before = e.activeSceneName();
  eng::LogInfo("PLAY: today's " + std::to_string(GrownUpSettings::Current().Get(Setting::PlayTimeLimit)) +
               " minutes are played; time to rest");
  e.LoadScene(scenes::kRest);
}

void PlayClock::OnDestroy() {
  if (!resting_ && day.read && day.unsaved > 0) Save();
}

void PlayClock::Save() {
  eng::Settings& store = engine().settings();
  store.SetInt(keys::kPlayDay, day.day);
  store.SetFloat(keys::kPlaySeconds, static_cast<float>(day.seconds));
  day.unsaved = 0;
}

ENG_REGISTER_COMPONENT(PlayClock)

}  // namespace bibo
