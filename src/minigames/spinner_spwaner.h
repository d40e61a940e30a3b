// SPDX-License-Identifier: MIT
#pragma once
// A field of spinners: every touch that begins inside a horizontal band drops a spinner at the finger.
#include <vector>

#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace bibo {

class SpinnerSpwaner : public eng::Behaviour {
 public:
  std::vector<eng::TemplatePtr> spinnerList;  ///< spinner templates, one drawn at random per drop
  eng::Vec2 touchPos;                         ///< world point of the first touch this frame
  float yMin = 0;                             ///< lowest y of the band (included), world units
  float yMax = 0;                             ///< highest y of the band (included), world units
  eng::AudioSource* effectSourceSound = nullptr;
  eng::ClipPtr effectSound;                   ///< the drop

  /// Drops a random spinner at touchPos.
  void SpawnSpinner();

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<SpinnerSpwaner>& t);
};

}  // namespace bibo
