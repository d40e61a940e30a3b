// SPDX-License-Identifier: MIT
#pragma once
// Preloads the adverts, asks for them again when the device comes back online, and shows the scene's
// rating dialog on a timer.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class loadADS : public eng::Behaviour {
 public:
  int x = 0;                ///< 1 after a frame without connection, until the adverts are asked for again
  eng::ObjectRef rateMenu;  ///< the rating dialog placed in the scene

  void Start() override;
  void Update() override;
  void ShowRateMenu();

  static void Describe(eng::TypeBuilder<loadADS>& t);
};

}  // namespace bibo
