// SPDX-License-Identifier: MIT
#pragma once
// The first touch of the frame and where it lands in the world, for the behaviours that pick by touch.
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/math.h"

namespace bibo {

/// Copies the first touch into *touch and its world point (through the main camera) into *world;
/// false, leaving both as they were, when there is no touch or no camera.
bool ReadFirstTouch(eng::Engine& engine, eng::Touch* touch, eng::Vec2* world);

}  // namespace bibo
