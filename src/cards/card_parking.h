// SPDX-License-Identifier: MIT
#pragma once
// Where the card scenes' touch marker waits between touches; the scenes keep it clear of pictures.
#include "engine/math.h"

namespace bibo {

inline constexpr eng::Vec3 kMarkerParking{0, 7, 0};

}  // namespace bibo
