// SPDX-License-Identifier: MIT
#pragma once
// On the stage: while a grown-up has switched the microphone off, the buttons that need it (record,
// replay, talk-back) and the microphone hints stay hidden, and a picture of a crossed-out microphone
// with the grown-ups' padlock says why.
#include <vector>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class MicrophoneOff : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> hide;  ///< kept hidden while the microphone is off
  eng::ObjectRef picture;            ///< shown while the microphone is off

  void Awake() override { Update(); }
  void Update() override;

  static void Describe(eng::TypeBuilder<MicrophoneOff>& t);
};

}  // namespace bibo
