// SPDX-License-Identifier: MIT
#pragma once
// The wardrobe on the character ("base"): shows exactly one object of each accessory list (or none),
// from the try-on keys while the shop is open and from the worn keys once after it closes. What the
// child chose in the shop is worn again at every load.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "wardrobe/open_shop.h"

namespace bibo {

class SetShopItems : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> hatList;      ///< in the hat shop's item order
  std::vector<eng::ObjectRef> glassesList;  ///< in the glasses shop's item order
  std::vector<eng::ObjectRef> hairList;     ///< in the hair shop's item order
  std::vector<eng::ObjectRef> scarfList;    ///< in the scarf shop's item order
  eng::Ref<OpenShop> openshopScript;        ///< of "OpenCloseShop"
  int x = 1;                                ///< 1: apply the worn keys on the next frame with the shop closed

  void ShowHat();
  void ShowGlasses();
  void ShowHair();
  void ShowScarf();
  void SetHat();
  void SetGlasses();
  void SetHair();
  void SetScarf();

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<SetShopItems>& t);

 private:
  /// Shows object i of `list` only where i equals the stored value of `key`.
  void Apply(std::string_view key, const std::vector<eng::ObjectRef>& list);
};

}  // namespace bibo
