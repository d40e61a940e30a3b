// SPDX-License-Identifier: MIT
#include "minigames/play_music.h"

#include <algorithm>

#include "engine/ad_network.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"

namespace bibo {

namespace {
// Plays the object's clip from Start and fades its volume in Update. The fade moves a level
// between 0 and 1 and multiplies it by the volume the source had at the start, so the music
// returns to exactly that loudness.
constexpr float kQuietSeconds = 0.25f;  // out of the way at once when the microphone opens
constexpr float kBackSeconds = 1.0f;    // and back gently when it closes
const std::string kDefaultDevice;        // "" = the default microphone
}  // namespace

void PlayMusic::Describe(eng::TypeBuilder<PlayMusic>&) {}

void PlayMusic::Start() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source || !source->clip()) {
    eng::LogInfo("PlayMusic: " + object().path() + " needs an AudioSource with a clip");
    return;
  }
  // Set only when there is a clip to play; Update does nothing while it is null.
  source_ = source;
  fullVolume_ = source->volume();
  source->Play();
}

void PlayMusic::Update() {
  if (!source_) return;
  const eng::AdNetwork* ads = engine().services().ads.get();
  const bool quiet = engine().microphone().IsRecording(kDefaultDevice) || (ads && ads->FullScreenShown());
  // Unscaled time keeps the fade going while the game is frozen at time scale 0.
  const float dt = engine().time().unscaledDeltaTime();
  // A frame of 0.05 s takes 0.2 off the level on the way down but adds only 0.05 on the way up.
  const float level = quiet ? std::max(0.0f, level_ - dt / kQuietSeconds) : std::min(1.0f, level_ + dt / kBackSeconds);
  // The limits make the level land exactly on 0 or 1, so this comparison ends the volume calls
  // once a fade is done.
  if (level == level_) return;
  level_ = level;
  source_->SetVolume(fullVolume_ * level_);
}

ENG_REGISTER_COMPONENT(PlayMusic)

}  // namespace bibo
