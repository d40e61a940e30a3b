// SPDX-License-Identifier: MIT
#pragma once
// The four accessory categories: each has a worn key, a try-on key and a none value one past its last
// item. The wardrobe, the shops and the stage's random outfit all read them from here.
#include <array>
#include <string_view>

#include "core/keys.h"

namespace bibo {

struct WardrobeCategory {
  std::string_view wornKey;   ///< what the character wears outside the shop
  std::string_view tryOnKey;  ///< what it shows while the shop is open
  int noneValue;              ///< one past the last item: nothing of this category is shown

  static const std::array<const WardrobeCategory*, 4>& All();
};

inline constexpr WardrobeCategory kHats{keys::kHatIndexWorn, keys::kHatIndexTry, 12};
inline constexpr WardrobeCategory kGlasses{keys::kGlassesIndexWorn, keys::kGlassesIndexTry, 8};
inline constexpr WardrobeCategory kHair{keys::kHairIndexWorn, keys::kHairIndexTry, 7};
inline constexpr WardrobeCategory kScarves{keys::kScarfIndexWorn, keys::kScarfIndexTry, 12};

inline const std::array<const WardrobeCategory*, 4>& WardrobeCategory::All() {
  static const std::array<const WardrobeCategory*, 4> all = {&kHats, &kGlasses, &kHair, &kScarves};
  return all;
}

}  // namespace bibo
