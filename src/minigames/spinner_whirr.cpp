// SPDX-License-Identifier: MIT
#include "minigames/spinner_whirr.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace bibo {

namespace {
// From the first spin press to the fastest the presses reach, degrees/s.
constexpr float kSlowTurn = 300, kFastTurn = 1500;
// The hum at those speeds: a slow spinner purrs low and soft, a fast one sings an octave higher.
constexpr float kSlowPitch = 0.75f, kFastPitch = 1.5f;
constexpr float kSlowVolume = 0.45f, kFastVolume = 1.0f;
}  // namespace

void SpinnerWhirr::Describe(eng::TypeBuilder<SpinnerWhirr>& t) { t.Field("whirrSound", &SpinnerWhirr::whirrSound); }

void SpinnerWhirr::Awake() {
  spinner_ = GetComponent<SpinSpinner>();
  source_ = GetComponent<eng::AudioSource>();
}

void SpinnerWhirr::Update() {
  if (!spinner_ || !source_ || !whirrSound) return;
  const float speed = std::fabs(static_cast<float>(spinner_->speedRotation));
  if (speed == 0) {
    if (source_->isPlaying()) source_->Stop();
    return;
  }
  const float f = std::clamp((speed - kSlowTurn) / (kFastTurn - kSlowTurn), 0.0f, 1.0f);
  source_->SetPitch(kSlowPitch + f * (kFastPitch - kSlowPitch));
  source_->SetVolume(kSlowVolume + f * (kFastVolume - kSlowVolume));
  if (!source_->isPlaying()) {
    if (source_->clip() != whirrSound) source_->SetClip(whirrSound);
    source_->SetLoop(true);
    source_->Play();
  }
}

void SpinnerWhirr::OnDisable() {
  if (source_ && source_->isPlaying()) source_->Stop();
}

ENG_REGISTER_COMPONENT(SpinnerWhirr)

}  // namespace bibo
