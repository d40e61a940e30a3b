// SPDX-License-Identifier: MIT
#include "minigames/play_music.h"

#include "engine/audio_source.h"
#include "engine/log.h"

namespace bibo {

void PlayMusic::Describe(eng::TypeBuilder<PlayMusic>&) {}

void PlayMusic::Start() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source || !source->clip()) {
    eng::LogInfo("PlayMusic: " + object().path() + " needs an AudioSource with a clip");
    return;
  }
  source->Play();
}

ENG_REGISTER_COMPONENT(PlayMusic)

}  // namespace bibo
