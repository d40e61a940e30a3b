// SPDX-License-Identifier: MIT
#pragma once
// The four accessory categories: each has a worn key, a try-on key, a key that says the child chose the
// worn value, and a none value one past its last item. The wardrobe, the shops and the stage's random
// outfit all read them from here.
#include <array>
#include <string_view>

#include "core/keys.h"
#include "engine/settings.h"

namespace bibo {

struct WardrobeCategory {
  std::string_view wornKey;    ///< what the character wears outside the shop
  std::string_view tryOnKey;   ///< what it shows while the shop is open
  std::string_view chosenKey;  ///< 1 once the worn value is the child's choice: kept, never drawn at random
  int noneValue;               ///< one past the last item: nothing of this category is shown

  /// True when the child has chosen what this place wears.
  bool Chosen(const eng::Settings& settings) const { return settings.GetInt(chosenKey) == 1; }

  static const std::array<const WardrobeCategory*, 4>& All();
};

inline constexpr WardrobeCategory kHats{keys::kHatIndexWorn, keys::kHatIndexTry, keys::kHatChosen, 12};
inline constexpr WardrobeCategory kGlasses{keys::kGlassesIndexWorn, keys::kGlassesIndexTry, keys::kGlassesChosen, 8};
inline constexpr WardrobeCategory kHair{keys::kHairIndexWorn, keys::kHairIndexTry, keys::kHairChosen, 7};
inline constexpr WardrobeCategory kScarves{keys::kScarfIndexWorn, keys::kScarfIndexTry, keys::kScarfChosen, 12};

inline const std::array<const WardrobeCategory*, 4>& WardrobeCategory::All() {
  static const std::array<const WardrobeCategory*, 4> all = {&kHats, &kGlasses, &kHair, &kScarves};
  return all;
}

}  // namespace bibo
