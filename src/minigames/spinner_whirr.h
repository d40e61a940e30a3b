// SPDX-License-Identifier: MIT
#pragma once
// The hum of a turning spinner: its object's audio source loops `whirrSound` while the SpinSpinner
// beside it turns, higher and louder the faster it goes, and falls silent when it stops or is put away.
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "minigames/spin_spinner.h"

namespace bibo {

class SpinnerWhirr : public eng::Behaviour {
 public:
  eng::ClipPtr whirrSound;  ///< a seamless loop, made for the slowest turn at pitch 1

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(eng::TypeBuilder<SpinnerWhirr>& t);

 private:
  SpinSpinner* spinner_ = nullptr;
  eng::AudioSource* source_ = nullptr;
};

}  // namespace bibo
