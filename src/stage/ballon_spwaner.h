// SPDX-License-Identifier: MIT
#pragma once
// Releases balloons on the stage: one at the bottom edge, or a burst of twenty below the screen.
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class BallonSpwaner : public eng::Behaviour {
 public:
  std::vector<eng::TemplatePtr> ballonList;  ///< balloon templates, one picked at random per balloon
  float maxX = 0;                            ///< world units
  float minX = 0;                            ///< world units

  /// One random balloon at a random x in [minX, maxX], at y = -3.
  void SpawnBallon();
  /// Twenty random balloons at random x in [minX, maxX] and y in [-8.5, -2.5].
  void SpawnMoreBallon();

  static void Describe(eng::TypeBuilder<BallonSpwaner>& t);

 private:
  /// Instantiates the template at `index` when there is one there.
  void Release(int index, eng::Vec3 position);
};

}  // namespace bibo
