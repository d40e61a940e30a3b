// SPDX-License-Identifier: MIT
#include "grown_ups.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/xdg_folders.h"
#include "startup.h"

namespace bibo {

// Works out which settings files a run reads, then keeps the engine's volumes and microphone in
// step with the settings. The constructor loads the files, carries over from the engine's store
// and lays command-line overrides on top. Apply() then pushes the result to the engine, and the
// listener repeats that at every change.
GrownUpSettings::Files GrownUpSettingsFiles(const Options& o) {
  GrownUpSettings::Files files;
  if (o.headless && o.config.empty()) return files;
  const std::string name = std::string("/") + kAppFolder + "/settings.ini";
  if (!o.config.empty()) {
    files.user = o.config;
  } else if (std::string folder = eng::XdgFolderPath(eng::XdgFolder::Config); !folder.empty()) {
    files.user = folder + name;
  }
  // Runs with --config too: that option replaces only the user's file.
  for (const std::string& dir : eng::XdgConfigDirs()) files.system.push_back(dir + name);
  return files;
}

GrownUpsOfRun::GrownUpsOfRun(GrownUpSettings& settings, eng::Engine& engine, const Options& o)
    : settings_(settings), engine_(engine) {
  settings_.Load(GrownUpSettingsFiles(o));
  settings_.CarryOver(engine.store());
  if (o.mute) settings_.Override(Setting::Mute, 1, "--mute");
  if (o.noMic) settings_.Override(Setting::Microphone, 0, "--no-mic");
  if (o.fullscreen) settings_.Override(Setting::Fullscreen, 1, "--fullscreen");
  if (o.kiosk) settings_.Override(Setting::Kiosk, 1, "--kiosk");
  // Registered after loading and overriding, so the listener hears none of those steps; the
  // Apply() below covers them.
  listener_ = settings_.AddListener([this](Setting s) {
    engine_.TraceEvent("setting", {{"name", std::string(InfoOf(s).name)}, {"value", FormatSetting(s, settings_.Get(s))}});
    Apply();
  });
  Apply();
}

void GrownUpsOfRun::Announce() {
  std::vector<eng::TraceField> values;
  std::vector<std::string> locked;
  for (const SettingInfo& s : AllSettings()) {
    values.emplace_back(s.name, FormatSetting(s.setting, settings_.Get(s.setting)));
    if (settings_.Locked(s.setting)) locked.emplace_back(s.name);
  }
  engine_.TraceEvent("settings", {{"values", values}, {"locked", locked}, {"file", settings_.files().user}});
}

// The listener captures `this`, so it must not outlive this object.
GrownUpsOfRun::~GrownUpsOfRun() { settings_.RemoveListener(listener_); }

void GrownUpsOfRun::Apply() {
  const bool mute = settings_.On(Setting::Mute);
  // Percent becomes a factor, so 50 gives 0.5. Mute sends 0 but leaves the volume settings
  // untouched, so unmuting brings them back.
  engine_.mixer().SetMusicVolume(mute ? 0 : settings_.Get(Setting::MusicVolume) / 100.0f);
  engine_.mixer().SetSoundVolume(mute ? 0 : settings_.Get(Setting::SoundsVolume) / 100.0f);
  engine_.microphone().SetEnabled(settings_.On(Setting::Microphone));
}

}  // namespace bibo
