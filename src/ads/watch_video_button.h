// SPDX-License-Identifier: MIT
#pragma once
// Keeps a menu's watch-a-video button on screen only while a rewarded video is ready to play, so a
// child never taps a button that does nothing (adverts turned off, offline, or nothing to show yet).
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class WatchVideoButton : public eng::Behaviour {
 public:
  eng::ObjectRef button;  ///< shown while a video can be played

  void Update() override;
  static void Describe(eng::TypeBuilder<WatchVideoButton>& t);
};

}  // namespace bibo
