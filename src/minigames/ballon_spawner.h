// SPDX-License-Identifier: MIT
#pragma once
// The balloon-pop game's waves: whenever no balloon is left, a new wave with one balloon more than the
// last, up to sixteen.
#include <cstdint>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class BallonSpawner : public eng::Behaviour {
 public:
  std::vector<eng::TemplatePtr> ballonList;  ///< balloon templates, one drawn at random per balloon
  float yLimitMax = 0;                       ///< highest spawn y, world units
  float yLimitMin = 0;                       ///< lowest spawn y, world units
  float xLimits = 0;                         ///< spawn x in [-xLimits, +xLimits], world units
  int32_t numBallonNext = 0;                 ///< waves so far; the next holds this many plus one

  /// One balloon from a random template at a random point of the band.
  void SpawnBallon();

  void Update() override;

  static void Describe(eng::TypeBuilder<BallonSpawner>& t);
};

}  // namespace bibo
