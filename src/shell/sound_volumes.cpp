// SPDX-License-Identifier: MIT
#include "shell/sound_volumes.h"

#include <cmath>
#include <utility>

#include "core/grown_up_settings.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "shell/parental_gate.h"

namespace bibo {

void SoundVolumes::Describe(eng::TypeBuilder<SoundVolumes>& t) {
  t.Field("musicSlider", &SoundVolumes::musicSlider);
  t.Field("soundSlider", &SoundVolumes::soundSlider);
  t.Field("musicLock", &SoundVolumes::musicLock);
  t.Field("soundLock", &SoundVolumes::soundLock);
}

void SoundVolumes::Awake() {
  GrownUpSettings& settings = GrownUpSettings::Current();
  if (musicSlider) musicSlider->SetValue(settings.Get(Setting::MusicVolume) / 100.0f);
  if (soundSlider) soundSlider->SetValue(settings.Get(Setting::SoundsVolume) / 100.0f);
}

void SoundVolumes::Update() {
  GrownUpSettings& settings = GrownUpSettings::Current();
  for (auto [slider, lock, setting] : {std::tuple{musicSlider.get(), musicLock.get(), Setting::MusicVolume},
                                       std::tuple{soundSlider.get(), soundLock.get(), Setting::SoundsVolume}}) {
    if (lock) lock->SetActive(settings.Locked(setting));
    if (!slider) continue;
    int percent = static_cast<int>(std::lround(slider->value() * 100));
    if (percent == settings.Get(setting)) continue;
    if (!settings.Locked(setting) && ParentalGate::Passes(*this)) {
      settings.Set(setting, percent);
      continue;
    }
    // Not now: the slider stays where the setting is (before this frame is drawn), and a grown-up is asked.
    slider->SetValue(settings.Get(setting) / 100.0f);
    // One question for a whole drag, not one a frame.
    if (!settings.Locked(setting) && !ParentalGate::Showing(engine())) ParentalGate::Ask(*this, [] {});
  }
}

ENG_REGISTER_COMPONENT(SoundVolumes)

}  // namespace bibo
