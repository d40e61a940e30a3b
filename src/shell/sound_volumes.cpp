// SPDX-License-Identifier: MIT
#include "shell/sound_volumes.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/mixer.h"

namespace bibo {

void SoundVolumes::Describe(eng::TypeBuilder<SoundVolumes>& t) {
  t.Field("musicSlider", &SoundVolumes::musicSlider);
  t.Field("soundSlider", &SoundVolumes::soundSlider);
}

void SoundVolumes::Awake() {
  Apply();
  eng::Settings& settings = engine().settings();
  if (musicSlider) musicSlider->SetValue(1 - settings.GetFloat(keys::kMusicDown));
  if (soundSlider) soundSlider->SetValue(1 - settings.GetFloat(keys::kSoundsDown));
}

void SoundVolumes::Update() {
  eng::Settings& settings = engine().settings();
  bool changed = false;
  for (auto [slider, key] : {std::pair{musicSlider.get(), keys::kMusicDown}, std::pair{soundSlider.get(), keys::kSoundsDown}}) {
    if (!slider) continue;
    float down = 1 - slider->value();
    if (std::fabs(down - settings.GetFloat(key)) < 1e-4f) continue;
    settings.SetFloat(key, down);
    changed = true;
  }
  if (changed) Apply();
}

void SoundVolumes::Apply() {
  eng::Settings& settings = engine().settings();
  engine().mixer().SetMusicVolume(1 - settings.GetFloat(keys::kMusicDown));
  engine().mixer().SetSoundVolume(1 - settings.GetFloat(keys::kSoundsDown));
}

ENG_REGISTER_COMPONENT(SoundVolumes)

}  // namespace bibo
