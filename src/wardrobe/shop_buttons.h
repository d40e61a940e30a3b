// SPDX-License-Identifier: MIT
#pragma once
// The four tabs of the shop canvas: one shop shown at a time, its own tab not pressable.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class ShopButtons : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> hat, glasses, hair, scarf;
  eng::ObjectRef hatShop, glassesShop, hairShop, scarfShop;

  void OpenHat();
  void OpenGlasses();
  void OpenHair();
  void OpenScarf();

  void Awake() override;

  static void Describe(eng::TypeBuilder<ShopButtons>& t);

 private:
  /// Shows shop `index` (hat, glasses, hair, scarf) and makes every other tab pressable.
  void Open(int index);
};

}  // namespace bibo
