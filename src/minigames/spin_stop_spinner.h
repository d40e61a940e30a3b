// SPDX-License-Identifier: MIT
#pragma once
// The spinner chooser: one spinner on show at a time, with buttons to speed it up, stop it and change
// to the next one.
#include <cstdint>
#include <vector>

#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "minigames/spin_spinner.h"

namespace bibo {

class SpinStopSpinner : public eng::Behaviour {
 public:
  SpinSpinner* spinSpinnerScript = nullptr;  ///< the spinner the last press acted on
  std::vector<eng::ObjectRef> spinnerList;   ///< the spinners (tag "Spinner"); only the current one active
  int32_t i = 0;                             ///< index of the current spinner
  eng::AudioSource* effectSourceSound = nullptr;
  eng::ClipPtr effectSound;                  ///< button click

  void spinspinner();
  void stopspinner();
  void Change();

  void Awake() override;

  static void Describe(eng::TypeBuilder<SpinStopSpinner>& t);

 private:
  /// The active spinner's SpinSpinner into spinSpinnerScript; false when there is none.
  bool FindShownSpinner();
  void PlayClick();
};

}  // namespace bibo
